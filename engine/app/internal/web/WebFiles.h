#pragma once
// WebFiles: the browser's persistent data folder. The page's start-up script (engine/app/internal/web/pre.js)
// mounts kDataFolder from the browser's IndexedDB and reads it in before main runs; written files live in
// memory until a copy takes them back. The script asks for a copy whenever any file under the folder
// changes (spaced out, one at a time) and when the page is hidden or closed; SQLite's writes, syncs and
// deletions (each committed transaction) also mark the folder changed here, for a copy after that frame.
// Browser build only.

namespace eng::web {

inline constexpr const char* kDataFolder = "/save";

// Makes every SQLite file's write, sync or deletion mark the data folder changed. Call before opening
// a database.
void InstallFileSync();
// Some file in the data folder was written.
void MarkFilesChanged();
// Asks for a copy of the data folder to the browser's storage if anything changed since the last ask;
// returns at once (the page starts the copy from a timer, one at a time, and a change meanwhile is
// copied after it).
void SyncFilesIfChanged();

}  // namespace eng::web
