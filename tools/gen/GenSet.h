#pragma once
// GenSet: writes a complete resources folder with generated levels: a copy of a source resources folder
// whose level files and level list are replaced by `count` levels of LevelGen, then checked with the lint.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace sb {

class GenSet {
public:
    struct Result {
        nlohmann::json summary;             // per level its vehicles and kinds, and what was drawn how often
        std::vector<std::string> problems;  // the lint's lines on the folder written; empty when clean
    };
    // Throws std::runtime_error when the source cannot be read or the folder cannot be written.
    static Result Write(const std::string& sourceDir, const std::string& dir, uint64_t seed, int count);
};

}  // namespace sb
