#include "engine/app/Application.h"

#include <algorithm>
#include <cstdlib>
#ifdef __EMSCRIPTEN__
#include "engine/app/internal/web/WebFiles.h"
#endif

namespace eng {

std::string Application::DefaultDataPath(const std::string& appName) {
#ifdef __EMSCRIPTEN__
    // The browser's persistent folder, mounted by the page before the program starts.
    return std::string(web::kDataFolder) + "/" + appName;
#endif
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/" + appName;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/" + appName;
    return "./" + appName + "-data";
}

void Application::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // A copy, so that listeners can come and go while the change is told.
    const std::vector<PauseListener> listeners = pauseListeners_;
    for (const PauseListener& l : listeners) {
        const bool still = std::any_of(pauseListeners_.begin(), pauseListeners_.end(),
                                       [&](const PauseListener& p) { return p.id == l.id; });
        if (still) l.call(paused);
    }
}

int Application::AddPauseListener(std::function<void(bool paused)> listener) {
    const int id = nextListenerId_++;
    pauseListeners_.push_back({id, std::move(listener)});
    return id;
}

void Application::RemovePauseListener(int id) {
    std::erase_if(pauseListeners_, [id](const PauseListener& l) { return l.id == id; });
}

}  // namespace eng
