#!/usr/bin/env bash
# The generator on a disk that fills up: cursor3.imx, a file small enough to sit in the
# stream's buffer until the close, goes to /dev/full. The run must fail, name the file and
# leave no stamp, not even one from an earlier run.
#   assetgen_write_failure.sh <zelka_assetgen>
set -u
gen=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/data"
ln -s /dev/full "$dir/data/cursor3.imx"
echo ok > "$dir/stamp"

"$gen" "$dir/data" --stamp "$dir/stamp" > "$dir/out" 2>&1
status=$?
fail=0
if [ "$status" -eq 0 ]; then echo "FAIL: exit status 0 after a failed write"; fail=1; fi
if [ -e "$dir/stamp" ]; then echo "FAIL: the stamp is there"; fail=1; fi
if ! grep -q "cannot write .*cursor3.imx" "$dir/out"; then
  echo "FAIL: no message names cursor3.imx"; fail=1
fi
cat "$dir/out"
exit $fail
