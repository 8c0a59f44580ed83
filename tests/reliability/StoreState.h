#pragma once
// StoreState: the keys of the settings store at one moment, ints and strings apart as the store keeps them.
#include <map>
#include <string>

namespace sb::reliability {

struct StoreState {
    std::map<std::string, int> ints;
    std::map<std::string, std::string> strings;

    bool operator==(const StoreState&) const = default;
};

}  // namespace sb::reliability
