/*
 * Ties a uniquely named folder to the object's lifetime: the constructor makes it with mkdtemp and
 * the destructor deletes it.
 */
#include "app/ScratchFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace sb::app {

ScratchFolder::ScratchFolder() {
    std::error_code ec;
    std::string base = std::filesystem::temp_directory_path(ec).string();
    if (ec) base = "/tmp";
    std::string pattern = base + "/switchback-scratch-XXXXXX";
    // mkdtemp writes the final name over the six X's, so it needs a writable copy that ends in a
    // null.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw std::runtime_error("cannot make a scratch data folder in " + base);
    path_ = buffer.data();
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);  // a leftover in the temporary folder harms no one
}

}  // namespace sb::app
