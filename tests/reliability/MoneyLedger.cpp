/*
 * Keeps a running account of the race money from single committed writes and compares it with the
 * saved state at each check. OnWrite gathers rewards and the prices of finished plots; Check needs
 * all writes up to the state it is given. Amounts already built into factories stay in the total
 * through spent_.
 */
#include "tests/reliability/MoneyLedger.h"

#include "game/core/Const.h"
#include "game/minigame/BuildFactory.h"

namespace sb::reliability {

namespace {

int Get(const StoreState& s, const std::string& key) {
    auto it = s.ints.find(key);
    return it == s.ints.end() ? 0 : it->second;
}

}  // namespace

// Starting over from the last plot to plot 1 is no step of one, so it adds no price.
void MoneyLedger::OnWrite(const StoreState& before, const StoreState& after, const std::string& key) {
    const int was = Get(before, key), now = Get(after, key);
    // The pile grows only by a reward (Pref::SetDolad); taking money from it lowers it.
    if (key == Const::MoneyMap && now > was) rewards_ += now - was;
    // Plot `was` is complete: its price has become a factory.
    if (key == Const::IdFactoryBuild && now == was + 1) spent_ += BuildFactory::PriceOf(was);
}

// The first term is widened before the additions, so the sum cannot overflow int.
long long MoneyLedger::Held(const StoreState& s) const {
    return static_cast<long long>(Get(s, Const::MoneyMap)) + Get(s, Const::MoneyPlayer) +
           Get(s, Const::MoneyFactory) + spent_;
}

void MoneyLedger::Check(const StoreState& s, std::vector<std::string>& lost, std::vector<std::string>& made) {
    // With 500 at the last check and 300 won since, 800 is expected; pile 200, carried 100 and
    // factories 500 would match.
    const long long held = Held(s), expected = last_ + rewards_;
    if (held != expected)
        (held < expected ? lost : made)
            .push_back("race money " + std::string(held < expected ? "lost" : "made from nothing") +
                       ": pile " + std::to_string(Get(s, Const::MoneyMap)) + " + carried " +
                       std::to_string(Get(s, Const::MoneyPlayer)) + " + paid into plot " +
                       std::to_string(Get(s, Const::MoneyFactory)) + " + factories " +
                       std::to_string(spent_) + " = " + std::to_string(held) + ", but " +
                       std::to_string(last_) + " were saved before and " + std::to_string(rewards_) +
                       " won since");
    // Taken over even after a mismatch, so one gap is reported once and not at every later check.
    last_ = held;
    rewards_ = 0;
}

}  // namespace sb::reliability
