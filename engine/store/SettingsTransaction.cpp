/*
 * Brackets a scope with BeginGroup and EndGroup on the store's SettingsDb, so an early return
 * still ends the group.
 */
#include "engine/store/SettingsTransaction.h"

#include "engine/store/SettingsStore.h"
#include "engine/store/internal/SettingsDb.h"

namespace eng {

SettingsTransaction::SettingsTransaction(SettingsStore& store) : store_(store) { store_.db_->BeginGroup(); }

SettingsTransaction::~SettingsTransaction() { store_.db_->EndGroup(); }

}  // namespace eng
