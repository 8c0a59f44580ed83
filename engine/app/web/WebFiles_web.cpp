/*
 * Wraps SQLite's default VFS so that a successful xSync on a file opened through it sets a flag,
 * and turns that flag into a call of the page's syncDataFolder. InstallFileSync has to run before
 * a database is opened, since files opened earlier keep their unwrapped methods. However many
 * syncs happen between two calls of SyncFilesIfChanged, the page is asked once.
 */
#include "engine/app/web/WebFiles.h"

#include <emscripten.h>
#include <sqlite3.h>

#include <memory>
#include <vector>

namespace eng::web {
namespace {

bool changed = false;

// SQLite's own file methods with xSync wrapped; one copy per set of methods the base VFS hands out.
struct SyncedMethods {
    const sqlite3_io_methods* original;
    sqlite3_io_methods methods;
};
// Held by pointer so that the address of each `methods`, which open files store, survives growth
// of the vector.
std::vector<std::unique_ptr<SyncedMethods>>& Wrapped() {
    static std::vector<std::unique_ptr<SyncedMethods>> wrapped;
    return wrapped;
}

sqlite3_vfs* baseVfs = nullptr;

int SyncAndMark(sqlite3_file* file, int flags) {
    for (const auto& w : Wrapped()) {
        if (file->pMethods == &w->methods) {
            const int rc = w->original->xSync(file, flags);
            if (rc == SQLITE_OK) changed = true;
            return rc;
        }
    }
    return SQLITE_IOERR_FSYNC;
}

int OpenSynced(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    const int rc = baseVfs->xOpen(baseVfs, name, file, flags, outFlags);
    if (rc != SQLITE_OK || !file->pMethods) return rc;
    for (const auto& w : Wrapped()) {
        if (w->original == file->pMethods) {
            file->pMethods = &w->methods;
            return rc;
        }
    }
    auto w = std::make_unique<SyncedMethods>();
    w->original = file->pMethods;
    w->methods = *file->pMethods;
    w->methods.xSync = SyncAndMark;
    file->pMethods = &w->methods;
    Wrapped().push_back(std::move(w));
    return rc;
}

}  // namespace

void InstallFileSync() {
    static sqlite3_vfs synced;
    // A second pass would find the wrapper itself as the default VFS, and OpenSynced would then
    // call itself without end.
    if (baseVfs) return;
    baseVfs = sqlite3_vfs_find(nullptr);
    if (!baseVfs) return;
    synced = *baseVfs;
    synced.zName = "switchback-synced";
    synced.xOpen = OpenSynced;
    sqlite3_vfs_register(&synced, 1);
}

void MarkFilesChanged() { changed = true; }

void SyncFilesIfChanged() {
    if (!changed) return;
    changed = false;
    EM_ASM({
        if (Module.syncDataFolder) Module.syncDataFolder();
    });
}

}  // namespace eng::web
