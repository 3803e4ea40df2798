#pragma once
// StoreFingerprint: a hash of everything a profile's store file holds, key by key in key
// order (each key, its kind and its value), read through a read-only connection of its own
// so that the game's store is not disturbed. A recording keeps it for the profile it started
// from and the one it ended with; a replay compares both.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// Empty, with the reason in error, when the file cannot be read as the store's database. A
// file that is not there yet hashes as an empty store.
std::optional<uint64_t> StoreFingerprint(const std::filesystem::path& file, std::string& error);

}  // namespace app
