#pragma once
// ContentLint: checks a resources folder the way the game reads it (speed table, level list, level files,
// the factory map, the services config) and adds the checks across files that no single loader can make:
// level files without gaps, a level-list entry per level file, every section passable with the level's
// vehicles and every offered vehicle worth offering. Each problem is one line "file: element: what is wrong".
#include <string>
#include <vector>

namespace sb {

class ContentLint {
public:
    // All problems of the resources folder at `resourcesDir`, in a stable order; empty when it is clean.
    static std::vector<std::string> Check(const std::string& resourcesDir);
};

}  // namespace sb
