#include "engine/store/sqlite_read_only_vfs.h"

#include <sqlite3.h>

namespace engine {
namespace {

constexpr const char* kName = "korvex-read-only";

// The system's own file system, to which everything that reads is handed on.
sqlite3_vfs* System() {
  static sqlite3_vfs* const system = sqlite3_vfs_find(nullptr);
  return system;
}

int Exists(const char* name) {
  int exists = 0;
  sqlite3_vfs* system = System();
  return system->xAccess(system, name, SQLITE_ACCESS_EXISTS, &exists) == SQLITE_OK && exists;
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  constexpr int kWriting = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE |
                           SQLITE_OPEN_DELETEONCLOSE;
  // A nameless file is SQLite's own scratch file in the system's temporary folder, which is
  // not the profile's file system.
  if (name && (flags & kWriting)) {
    if (!Exists(name)) {
      file->pMethods = nullptr;  // nothing opened: SQLite must not close it
      return SQLITE_CANTOPEN;
    }
    flags = (flags & ~kWriting) | SQLITE_OPEN_READONLY;
  }
  sqlite3_vfs* system = System();
  return system->xOpen(system, name, file, flags, outFlags);
}

int Delete(sqlite3_vfs*, const char*, int) { return SQLITE_IOERR_DELETE; }

int Access(sqlite3_vfs*, const char* name, int flags, int* result) {
  if (flags == SQLITE_ACCESS_READWRITE) {
    *result = 0;
    return SQLITE_OK;
  }
  sqlite3_vfs* system = System();
  return system->xAccess(system, name, flags, result);
}

// The system's file system with the three changes above; its other members (paths, time,
// randomness, and the data its own file code relies on) are kept as they are.
sqlite3_vfs Make() {
  sqlite3_vfs vfs = *System();
  vfs.pNext = nullptr;
  vfs.zName = kName;
  vfs.xOpen = Open;
  vfs.xDelete = Delete;
  vfs.xAccess = Access;
  return vfs;
}

}  // namespace

const char* SqliteReadOnlyVfs::Name() {
  // SQLite keeps a pointer to the registered object for as long as the process lives. Should
  // registering ever fail, opening by this name fails too, rather than writing after all.
  static sqlite3_vfs vfs = Make();
  [[maybe_unused]] static const int registered = sqlite3_vfs_register(&vfs, 0);
  return kName;
}

}  // namespace engine
