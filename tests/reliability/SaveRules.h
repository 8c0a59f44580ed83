#pragma once
// SaveRules: what the game's code can leave in the settings store, taken from the code and the shipped
// resources: the values each key can hold, the keys the code keeps in step, and the progress that only
// moves forward. A state that breaks a rule is one no run of the game produces without a fault.
#include <string>
#include <vector>

#include "tests/reliability/StoreState.h"

namespace sb::reliability {

class SaveRules {
public:
    // Reads the level files and the mini-game map of resourcesDir with the game's readers. Throws
    // std::runtime_error when they cannot be read.
    explicit SaveRules(const std::string& resourcesDir);

    // One committed write of `key`: its value is one the code writes, and it moves the way the code moves it.
    std::vector<std::string> CheckWrite(const StoreState& before, const StoreState& after,
                                        const std::string& key, bool isString) const;
    // A state at rest (after a kill): every key's value, and the keys the code writes together agree.
    std::vector<std::string> CheckAtRest(const StoreState& s) const;
    // From the state after one kill to the state after the next: progress the game never takes back.
    std::vector<std::string> CheckForward(const StoreState& before, const StoreState& after) const;

    int levelCount() const { return levelCount_; }

private:
    // The problem with one key's value, or "" when there is none.
    std::string CheckValue(const StoreState& s, const std::string& key, bool isString) const;
    // The map area open once the plots before `built` are complete.
    int OpenArea(int built) const;

    int levelCount_ = 0;
    int areaCount_ = 0;
    std::vector<int> opensArea_;  // by plot id; -1 for a plot that opens no area
};

}  // namespace sb::reliability
