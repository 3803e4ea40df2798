#pragma once
// ContentFingerprint: a hash of the authored content files the game loads (every .json of the
// asset folder's content/, by file name in order, each name and its bytes), so that a
// recording made with other levels, shapes or constants is told apart from one it can replay.

#include <cstdint>
#include <filesystem>

namespace app {

uint64_t ContentFingerprint(const std::filesystem::path& assetDir);

}  // namespace app
