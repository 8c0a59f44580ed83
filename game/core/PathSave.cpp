#include "game/core/PathSave.h"

#include <optional>

#include "engine/app/Application.h"

namespace sb {
namespace {

std::optional<std::string>& Folder() {
    static std::optional<std::string> folder;
    return folder;
}

std::optional<std::string>& Cached() {
    static std::optional<std::string> path;
    return path;
}

}  // namespace

const std::string& PathSave::PathTest() {
    auto& path = Cached();
    if (!path) {
        // Without a folder from the game, the app's default data folder is the persistent one.
        const std::string folder = Folder() ? *Folder() : eng::Application::DefaultDataPath("switchback");
        path = folder + "/pathTest.fun";
    }
    return *path;
}

void PathSave::SetDataFolder(const std::string& folder) {
    Folder() = folder;
    Cached().reset();
}

}  // namespace sb
