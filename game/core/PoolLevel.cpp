/*
 * Awake makes this component the Instance, and teardown clears it only if it still holds that
 * role.
 */
#include "game/core/PoolLevel.h"

namespace sb {

PoolLevel::~PoolLevel() {
    if (Instance == this) Instance = nullptr;
}

void PoolLevel::Awake() { Instance = this; }

void PoolLevel::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace sb
