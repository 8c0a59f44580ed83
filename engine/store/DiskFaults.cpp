/*
 * Wraps SQLite's default file system in one that can refuse work on demand. Install copies the
 * limits of the real one, fills a table with the wrappers here and registers it as the default.
 * Open then places a wrapper in front of each real file, and later file calls go through kMethods
 * to that real file. Two process-wide settings, read-only and space left, are consulted at call
 * time, so a change also reaches files that are already open.
 */
#include "engine/store/DiskFaults.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <string>

namespace eng {
namespace {

std::atomic<bool> g_readOnly{false};
// Bytes that files may still grow by; 0 is a full disk and -1 is no limit.
std::atomic<int64_t> g_spaceLeft{-1};
// Set by Install before registration, because the wrappers use it without a check.
sqlite3_vfs* g_real = nullptr;

// Our file wraps the real one, which SQLite allocates right behind it.
struct FaultFile {
    // Must stay the first member: SQLite holds a sqlite3_file pointer, which is cast to FaultFile.
    sqlite3_file base;
    sqlite3_file* real;
    const char* path;  // valid until xClose (SQLite's promise for xOpen's name)
    bool mainDb;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }

bool Exists(const char* path) { return path && ::access(path, F_OK) == 0; }

// Takes `amount` bytes of the space left; false (and nothing taken) when they are not there.
bool TakeSpace(int64_t amount) {
    // A failed exchange reloads left, so the loop tests the new value again and two threads cannot
    // spend the same bytes. With 100 left, taking 60 leaves 40, and a second 60 is refused with
    // the 40 untouched. A negative value skips the loop: no limit.
    int64_t left = g_spaceLeft.load();
    while (left >= 0) {
        if (amount > left) return false;
        if (g_spaceLeft.compare_exchange_weak(left, left - amount)) return true;
    }
    return true;
}

int Close(sqlite3_file* f) {
    sqlite3_file* real = Real(f);
    // The real file has no methods if its open failed, and then there is nothing to close.
    int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    f->pMethods = nullptr;
    return rc;
}
int Read(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), buf, amount, offset);
}
int Write(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
    // Checked on each write, so a connection opened before the fault was set is refused as well.
    if (g_readOnly) return SQLITE_READONLY;
    // A write inside the file's current size needs no new space (SQLite rewrites pages in place).
    sqlite3_int64 size = 0;
    Real(f)->pMethods->xFileSize(Real(f), &size);
    // Only bytes past the end count: in a 4096-byte file, writing 4096 bytes at offset 0 grows it
    // by 0, at 4096 by 4096, and at 8192 by 8192, gap included.
    const sqlite3_int64 growth = offset + amount - size;
    if (growth > 0 && !TakeSpace(growth)) return SQLITE_FULL;
    return Real(f)->pMethods->xWrite(Real(f), buf, amount, offset);
}
// Shrinking a file adds nothing back to g_spaceLeft.
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (g_readOnly) return SQLITE_READONLY;
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out) {
    const auto* ff = reinterpret_cast<FaultFile*>(f);
    // SQLite keeps the write-ahead log's index beside the database under this suffix.
    const std::string shm = std::string(ff->path ? ff->path : "") + "-shm";
    // The platform's file system creates and sizes the index itself, below us: refuse as the disk would.
    struct stat st {};
    const bool exists = ::stat(shm.c_str(), &st) == 0;
    if (!exists && g_readOnly) return SQLITE_CANTOPEN;
    // Regions count from 0, so mapping region 1 of 32768 bytes needs a file of 65536.
    const int64_t needed = static_cast<int64_t>(page + 1) * pageSize;
    // Only a completely full disk refuses here; an index that is already large enough can still be
    // mapped.
    if (g_spaceLeft.load() == 0 && (!exists || st.st_size < needed)) {
        // A full disk still lets a file be created, empty.
        if (!exists) std::ofstream(shm, std::ios::binary);
        return SQLITE_IOERR_SHMSIZE;
    }
    return Real(f)->pMethods->xShmMap(Real(f), page, pageSize, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
    return Real(f)->pMethods->xUnfetch(Real(f), offset, p);
}

// Filled by position, so the order must match sqlite3_io_methods. Version 3 is the one that
// includes Fetch and Unfetch.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* ff = reinterpret_cast<FaultFile*>(f);
    // Cleared first, so that the early return below leaves SQLite nothing to close.
    ff->base.pMethods = nullptr;
    // The memory right behind this struct is reserved by szOsFile in Install.
    ff->real = reinterpret_cast<sqlite3_file*>(ff + 1);
    ff->path = name;
    ff->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    // SQLite passes a null name for temporary files, which are left to the real file system.
    if (g_readOnly && name) {
        if (!Exists(name)) return SQLITE_CANTOPEN;
        // The create flag has to go along with read-write, because SQLite allows it only in that
        // combination. The real open then reports read-only through outFlags.
        if (flags & SQLITE_OPEN_READWRITE)
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    // Passes g_real, not our own table, since the real functions expect their own vfs object.
    int rc = g_real->xOpen(g_real, name, ff->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // SQLite calls xClose when pMethods is set, even after a failed open; the real file may need it.
        if (ff->real->pMethods) ff->base.pMethods = &kMethods;
        return rc;
    }
    ff->base.pMethods = &kMethods;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (g_readOnly) return SQLITE_IOERR_DELETE;
    return g_real->xDelete(g_real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    int rc = g_real->xAccess(g_real, name, flags, out);
    // Only the question whether the file is writable gets a different answer; a check for
    // existence keeps the real one.
    if (rc == SQLITE_OK && g_readOnly && flags == SQLITE_ACCESS_READWRITE) *out = 0;
    return rc;
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return g_real->xFullPathname(g_real, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void DlError(sqlite3_vfs*, int n, char* out) { g_real->xDlError(g_real, n, out); }
void (*DlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return g_real->xDlSym(g_real, h, sym); }
void DlClose(sqlite3_vfs*, void* h) { g_real->xDlClose(g_real, h); }
int Randomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int Sleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) {
    // This entry may be null in a vfs, and 0 then stands for no error code.
    return g_real->xGetLastError ? g_real->xGetLastError(g_real, n, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_real->xCurrentTimeInt64(g_real, out); }

sqlite3_vfs g_vfs;

}  // namespace

bool DiskFaults::Install() {
    // The static initializer runs once, even with several threads calling, and later calls return
    // the same result, a failure included.
    static const bool installed = [] {
        g_real = sqlite3_vfs_find(nullptr);
        // Version 2 is the first with xCurrentTimeInt64, which is forwarded without a null check.
        if (!g_real || g_real->iVersion < 2) return false;
        // Zeroing leaves the fields not set below, such as SQLite's own list link, null.
        std::memset(&g_vfs, 0, sizeof g_vfs);
        g_vfs.iVersion = 2;
        // SQLite allocates this many bytes per file: our struct followed by room for the real one,
        // where Open points real.
        g_vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + g_real->szOsFile;
        g_vfs.mxPathname = g_real->mxPathname;
        g_vfs.zName = "switchback-disk-faults";
        g_vfs.xOpen = Open;
        g_vfs.xDelete = Delete;
        g_vfs.xAccess = Access;
        g_vfs.xFullPathname = FullPathname;
        g_vfs.xDlOpen = DlOpen;
        g_vfs.xDlError = DlError;
        g_vfs.xDlSym = DlSym;
        g_vfs.xDlClose = DlClose;
        g_vfs.xRandomness = Randomness;
        g_vfs.xSleep = Sleep;
        g_vfs.xCurrentTime = CurrentTime;
        g_vfs.xGetLastError = GetLastError;
        g_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
        // The 1 makes it the default, so connections that name no vfs use it.
        return sqlite3_vfs_register(&g_vfs, 1) == SQLITE_OK;
    }();
    return installed;
}

void DiskFaults::SetReadOnly(bool readOnly) { g_readOnly = readOnly; }
// Every negative value becomes -1, the single mark for no limit.
void DiskFaults::SetSpaceLeft(int64_t bytes) { g_spaceLeft = bytes < 0 ? -1 : bytes; }
// The two settings are stored one after the other, so a call running at the same moment may still
// meet the space limit.
void DiskFaults::Clear() {
    g_readOnly = false;
    g_spaceLeft = -1;
}

}  // namespace eng
