#include "engine/store/SettingsTransaction.h"

#include "engine/store/SettingsStore.h"

namespace eng {

SettingsTransaction::SettingsTransaction(SettingsStore& store) : store_(store) { store_.BeginGroup(); }

SettingsTransaction::~SettingsTransaction() { store_.EndGroup(); }

}  // namespace eng
