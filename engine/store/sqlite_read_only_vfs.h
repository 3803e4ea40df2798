#pragma once
// SqliteReadOnlyVfs: a SQLite file system that behaves as the operating system's does on a
// folder mounted read-only. Files that exist open for reading only (a database opened for
// writing falls back to reading, as SQLite's own one does when the system refuses), files that
// do not exist cannot be made, nothing can be deleted, and nothing reports itself writable.
//
// It lets SqliteStore show what a profile that cannot be written does, also where tests run as
// root, whom no folder permission stops. The shared-memory index SQLite keeps beside a log is
// mapped by its own file code, past this file system: use it on a store closed cleanly (which
// leaves no log), as the store itself always does.

namespace engine {

class SqliteReadOnlyVfs {
 public:
  SqliteReadOnlyVfs() = delete;

  // The name to open a database with. Registered on first use, never as the default.
  static const char* Name();
};

}  // namespace engine
