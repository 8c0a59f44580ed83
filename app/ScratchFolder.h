#pragma once
// ScratchFolder: a fresh data folder under the system's temporary folder, removed with everything in it
// when the object goes. Throws std::runtime_error when it cannot be made.
#include <string>

namespace sb::app {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace sb::app
