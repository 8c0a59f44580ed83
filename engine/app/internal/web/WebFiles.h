#pragma once
// WebFiles: the browser's persistent data folder. The page's start-up script (engine/app/internal/web/pre.js)
// mounts kDataFolder from the browser's IndexedDB and reads it in before main runs; written files live in
// memory until SyncFilesIfChanged copies them back. SQLite's writes, syncs and deletions (each committed
// transaction) mark the folder changed. Browser build only.

namespace eng::web {

inline constexpr const char* kDataFolder = "/save";

// Makes every SQLite file's write, sync or deletion mark the data folder changed. Call before opening
// a database.
void InstallFileSync();
// Some file in the data folder was written.
void MarkFilesChanged();
// Starts copying the data folder to the browser's storage if anything changed since the last copy;
// returns at once (the copy finishes in the background, one at a time, and a change meanwhile is copied
// after it).
void SyncFilesIfChanged();

}  // namespace eng::web
