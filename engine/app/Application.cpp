#include "engine/app/Application.h"

#include <cstdlib>

namespace eng {

std::string Application::DefaultDataPath(const std::string& appName) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/" + appName;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/" + appName;
    return "./" + appName + "-data";
}

}  // namespace eng
