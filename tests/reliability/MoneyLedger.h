#pragma once
// MoneyLedger: the race money is only ever moved, never made or destroyed, between the pile ("MoneyMap"),
// the carried stack ("MoneyPlayer"), the plot being paid ("MoneyFactory") and the factories built (their
// prices); it grows only by the race rewards paid into the pile. The ledger follows the committed writes
// and checks that total at each kill.
#include <string>
#include <vector>

#include "tests/reliability/StoreState.h"

namespace sb::reliability {

class MoneyLedger {
public:
    // One committed write, with the state before and after it.
    void OnWrite(const StoreState& before, const StoreState& after, const std::string& key);
    // The money in `s` against the money at the last check plus the rewards since (less is `lost`, more is
    // `made`); then starts the next stretch from `s`.
    void Check(const StoreState& s, std::vector<std::string>& lost, std::vector<std::string>& made);

private:
    long long Held(const StoreState& s) const;

    long long spent_ = 0;    // prices of the factories completed
    long long rewards_ = 0;  // rewards paid in since the last check
    long long last_ = 0;     // the total at the last check
};

}  // namespace sb::reliability
