#pragma once
// PathSave: the test file path in the app's persistent data folder ("/pathTest.fun").
#include <string>

namespace sb {

class PathSave {
public:
    // The data folder + "/pathTest.fun", computed on first use after the data folder is known.
    static const std::string& PathTest();
    // Sets the persistent data folder (Pref::Open does this); PathTest is computed afresh from it.
    static void SetDataFolder(const std::string& folder);
};

}  // namespace sb
