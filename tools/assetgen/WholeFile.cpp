#include "tools/assetgen/WholeFile.h"

#include <fstream>
#include <system_error>

namespace zelka::assets {

// A small file stays in the stream's buffer until the close, so only the close tells
// whether it reached the disk (a full disk fails there).
bool WriteWholeFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes)
{
    std::error_code ignored;
    std::filesystem::create_directories(p.parent_path(), ignored);   // a failure shows at the open
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    return !out.fail();
}

}  // namespace zelka::assets
