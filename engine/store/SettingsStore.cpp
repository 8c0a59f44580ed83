/*
 * Passes the store's calls on to the SettingsDb it owns and keeps a process-wide list of living
 * stores. The constructor adds a store to the list and the destructor takes it out, which is what
 * lets OpenAt find one by its path.
 */
#include "engine/store/SettingsStore.h"

#include <algorithm>
#include <vector>

#include "engine/store/internal/SettingsDb.h"

namespace eng {
namespace {
// Every store of this process, oldest first (see SettingsStore::OpenAt).
std::vector<SettingsStore*>& LiveStores() {
    // Built on first use, inside the first store's constructor, so even a store with static
    // lifetime is destroyed before the list.
    static std::vector<SettingsStore*> live;
    return live;
}
}  // namespace

SettingsStore::SettingsStore(std::string path) : db_(std::make_unique<SettingsDb>(std::move(path))) {
    LiveStores().push_back(this);
}

SettingsStore::~SettingsStore() {
    // This body runs before db_ is destroyed, so OpenAt no longer finds the store while its last
    // changes are being saved.
    auto& live = LiveStores();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

SettingsStore* SettingsStore::OpenAt(const std::string& path) {
    // Paths are compared as text: "a.db" and "./a.db" do not match.
    for (SettingsStore* store : LiveStores())
        if (store->Path() == path) return store;
    return nullptr;
}

bool SettingsStore::HasInt(const std::string& key) const { return db_->HasInt(key); }
int SettingsStore::GetInt(const std::string& key, int def) const { return db_->GetInt(key, def); }
void SettingsStore::SetInt(const std::string& key, int value) { db_->SetInt(key, value); }

bool SettingsStore::HasString(const std::string& key) const { return db_->HasString(key); }
std::string SettingsStore::GetString(const std::string& key, const std::string& def) const {
    return db_->GetString(key, def);
}
void SettingsStore::SetString(const std::string& key, const std::string& value) {
    db_->SetString(key, value);
}

const std::string& SettingsStore::Path() const { return db_->Path(); }
bool SettingsStore::IsOpen() const { return db_->IsOpen(); }
int SettingsStore::MemorySpells() const { return db_->MemorySpells(); }
size_t SettingsStore::UnsavedChanges() const { return db_->UnsavedChanges(); }

void SettingsStore::HoldWritesUntilFlush(bool hold) { db_->HoldWritesUntilFlush(hold); }
void SettingsStore::Flush() { db_->Flush(); }
void SettingsStore::SetRetryInterval(std::chrono::milliseconds interval) { db_->SetRetryInterval(interval); }

}  // namespace eng
