/*
 * Puts a wrapper around SQLite's default file layer so that successful writes, syncs and deletions
 * set one shared flag. InstallFileSync registers the wrapper, OpenSynced swaps the method table of
 * files as they open, and SyncFilesIfChanged turns the flag into a request to the page.
 */
#include <emscripten.h>
#include <sqlite3.h>

#include <memory>
#include <vector>

#include "engine/app/internal/web/WebFiles.h"

namespace eng::web {
namespace {

bool changed = false;

// SQLite's own file methods with xWrite and xSync wrapped; one copy per set of methods the base VFS hands
// out.
struct SyncedMethods {
    const sqlite3_io_methods* original;
    sqlite3_io_methods methods;
};
// Open files point into these entries, so they are held by pointer: their addresses stay put when
// the vector grows.
std::vector<std::unique_ptr<SyncedMethods>>& Wrapped() {
    static std::vector<std::unique_ptr<SyncedMethods>> wrapped;
    return wrapped;
}

sqlite3_vfs* baseVfs = nullptr;

const sqlite3_io_methods* OriginalOf(sqlite3_file* file) {
    for (const auto& w : Wrapped())
        if (file->pMethods == &w->methods) return w->original;
    return nullptr;
}

// A commit writes and (with most sync settings) syncs the file; either marks the folder changed.
int WriteAndMark(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    const sqlite3_io_methods* original = OriginalOf(file);
    if (!original) return SQLITE_IOERR_WRITE;
    const int rc = original->xWrite(file, data, amount, offset);
    if (rc == SQLITE_OK) changed = true;
    return rc;
}

int SyncAndMark(sqlite3_file* file, int flags) {
    const sqlite3_io_methods* original = OriginalOf(file);
    if (!original) return SQLITE_IOERR_FSYNC;
    const int rc = original->xSync(file, flags);
    if (rc == SQLITE_OK) changed = true;
    return rc;
}

int DeleteAndMark(sqlite3_vfs*, const char* name, int syncDir) {
    const int rc = baseVfs->xDelete(baseVfs, name, syncDir);
    if (rc == SQLITE_OK) changed = true;
    return rc;
}

int OpenSynced(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    const int rc = baseVfs->xOpen(baseVfs, name, file, flags, outFlags);
    if (rc != SQLITE_OK || !file->pMethods) return rc;
    // Files that share a base method table share one wrapped copy, so ten opens with the same
    // table add one entry.
    for (const auto& w : Wrapped()) {
        if (w->original == file->pMethods) {
            file->pMethods = &w->methods;
            return rc;
        }
    }
    auto w = std::make_unique<SyncedMethods>();
    w->original = file->pMethods;
    // Starting from a full copy lets the methods that are not replaced go straight to the base.
    w->methods = *file->pMethods;
    w->methods.xWrite = WriteAndMark;
    w->methods.xSync = SyncAndMark;
    file->pMethods = &w->methods;
    Wrapped().push_back(std::move(w));
    return rc;
}

}  // namespace

void InstallFileSync() {
    static sqlite3_vfs synced;
    // A second call must stop here: the default would by then be the wrapper itself, and its open
    // would call itself without end.
    if (baseVfs) return;
    baseVfs = sqlite3_vfs_find(nullptr);
    if (!baseVfs) return;
    // The copy keeps the base's file size field, so SQLite allocates enough room for the base's
    // own file object. It is static because SQLite keeps the pointer after registration.
    synced = *baseVfs;
    synced.zName = "switchback-synced";
    synced.xOpen = OpenSynced;
    synced.xDelete = DeleteAndMark;
    sqlite3_vfs_register(&synced, 1);
}

void MarkFilesChanged() { changed = true; }

void SyncFilesIfChanged() {
    if (!changed) return;
    // Cleared before asking, so a later write sets it again and leads to another request.
    changed = false;
    EM_ASM({
        if (Module.syncDataFolder) Module.syncDataFolder();
    });
}

}  // namespace eng::web
