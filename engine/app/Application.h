#pragma once
// Application: facts about the running app (screen size, data folder, resources folder, frame rate).
#include <string>

namespace eng {

class Application {
public:
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    void SetScreenSize(int w, int h) {
        width_ = w;
        height_ = h;
    }
    // The persistent data folder (settings store, logs); created when the engine starts.
    const std::string& persistentDataPath() const { return dataPath_; }
    void SetPersistentDataPath(std::string p) { dataPath_ = std::move(p); }
    // The folder the game's data resources are read from.
    const std::string& resourcesPath() const { return resourcesPath_; }
    void SetResourcesPath(std::string p) { resourcesPath_ = std::move(p); }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool isHeadless() const { return headless_; }
    void SetHeadless(bool h) { headless_ = h; }
    // Whether components that only animate looks (spinning parts, model poses) run. The simulator turns
    // it off: what it reports never depends on them.
    bool animatesLooks() const { return animatesLooks_; }
    void SetAnimatesLooks(bool a) { animatesLooks_ = a; }
    bool isDevelopmentBuild() const { return development_; }
    void SetDevelopmentBuild(bool d) { development_ = d; }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The user's data folder for the app: $XDG_DATA_HOME/switchback or ~/.local/share/switchback.
    static std::string DefaultDataPath(const std::string& appName);

private:
    int width_ = 1080;
    int height_ = 1920;
    std::string dataPath_;
    std::string resourcesPath_;
    int targetFrameRate_ = 60;
    bool headless_ = true;
    bool animatesLooks_ = true;
    bool development_ = false;
    bool quitRequested_ = false;
};

}  // namespace eng
