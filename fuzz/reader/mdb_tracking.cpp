// The reader leaves its libmdb handle and table definition open when it gives up, because its
// process ends right then. In process, the fuzz target releases them after each input: the
// link wraps the four calls that make and free them (-Wl,--wrap=...).

#include "fuzz/reader/mdb_tracking.h"

#include <mdbtools.h>

#include <algorithm>
#include <vector>

extern "C" {
MdbHandle* __real_mdb_open(const char* filename, MdbFileFlags flags);
void __real_mdb_close(MdbHandle* mdb);
MdbTableDef* __real_mdb_read_table(MdbCatalogEntry* entry);
void __real_mdb_free_tabledef(MdbTableDef* table);
}

namespace {

std::vector<MdbHandle*>& Handles() {
  static std::vector<MdbHandle*> handles;
  return handles;
}

std::vector<MdbTableDef*>& Tables() {
  static std::vector<MdbTableDef*> tables;
  return tables;
}

template <typename T>
void Forget(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

extern "C" {

MdbHandle* __wrap_mdb_open(const char* filename, MdbFileFlags flags) {
  MdbHandle* mdb = __real_mdb_open(filename, flags);
  if (mdb != nullptr) {
    Handles().push_back(mdb);
  }
  return mdb;
}

void __wrap_mdb_close(MdbHandle* mdb) {
  Forget(Handles(), mdb);
  __real_mdb_close(mdb);
}

MdbTableDef* __wrap_mdb_read_table(MdbCatalogEntry* entry) {
  MdbTableDef* table = __real_mdb_read_table(entry);
  if (table != nullptr) {
    Tables().push_back(table);
  }
  return table;
}

void __wrap_mdb_free_tabledef(MdbTableDef* table) {
  Forget(Tables(), table);
  __real_mdb_free_tabledef(table);
}

}  // extern "C"

namespace fenwara::fuzz {

void ReleaseLeftoverMdbObjects() {
  while (!Tables().empty()) {
    __wrap_mdb_free_tabledef(Tables().back());
  }
  while (!Handles().empty()) {
    __wrap_mdb_close(Handles().back());
  }
}

}  // namespace fenwara::fuzz
