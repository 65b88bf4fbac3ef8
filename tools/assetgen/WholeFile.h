#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace zelka::assets {

// Writes bytes as the whole file at p, making its folder. False when any of it failed to
// reach the file, the close included.
[[nodiscard]] bool WriteWholeFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes);

}  // namespace zelka::assets
