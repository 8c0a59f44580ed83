#pragma once
// DiskFaults: a SQLite file system over the platform's own that can behave like a folder that cannot be
// written or a disk that fills up, so the settings store's answers to a refusing disk can be tried without
// root (tests, and the simulator for the kill test). Once installed it is SQLite's default, so the store's
// own code runs above it unchanged; with no fault set it passes everything through.
#include <cstdint>

namespace eng {

class DiskFaults {
public:
    // Makes the faulty file system SQLite's default; later connections use it. Idempotent. False when
    // SQLite refuses it.
    static bool Install();
    // Like a read-only folder (a read-only mount, a folder without write permission): no file can be
    // created or deleted, and existing files open read-only.
    static void SetReadOnly(bool readOnly);
    // Like a disk with `bytes` left: writes beyond them fail as SQLITE_FULL, and a shared-memory index
    // that does not exist yet is created empty but cannot be sized. A negative value means no limit.
    static void SetSpaceLeft(int64_t bytes);
    // No fault: everything passes through.
    static void Clear();
};

}  // namespace eng
