#pragma once
// SimError: bad input to the simulator (an unknown level, policy or option, a missing or malformed script).
// The message is one line naming the problem; the command line exits with code 2.
#include <stdexcept>
#include <string>

namespace sb::sim {

class SimError : public std::runtime_error {
public:
    explicit SimError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace sb::sim
