#pragma once
// SettingsTransaction: while one lives, the writes to a SettingsStore are held in one transaction that is
// committed when it ends, so after a kill the file holds all of them or none. Transactions nest: the
// outermost one commits. Reads inside see the writes made so far. The store is not owned and must outlive it.
namespace eng {

class SettingsStore;

class SettingsTransaction {
public:
    explicit SettingsTransaction(SettingsStore& store);
    ~SettingsTransaction();
    SettingsTransaction(const SettingsTransaction&) = delete;
    SettingsTransaction& operator=(const SettingsTransaction&) = delete;

private:
    SettingsStore& store_;
};

}  // namespace eng
