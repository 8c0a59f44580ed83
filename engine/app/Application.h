#pragma once
// Application: facts about the running app (screen size, data folder, resources folder, frame rate) and
// whether it is in the background, with listeners for that change.
#include <functional>
#include <string>
#include <vector>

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
    void setPersistentDataPath(std::string p) { dataPath_ = std::move(p); }
    // The folder the game's data resources are read from.
    const std::string& resourcesPath() const { return resourcesPath_; }
    void setResourcesPath(std::string p) { resourcesPath_ = std::move(p); }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool isHeadless() const { return headless_; }
    void SetHeadless(bool h) { headless_ = h; }
    // Whether components that only animate looks (spinning parts, model poses) run. The simulator turns
    // it off: what it reports never depends on them.
    bool animatesLooks() const { return animatesLooks_; }
    void setAnimatesLooks(bool a) { animatesLooks_ = a; }
    bool isDevelopmentBuild() const { return development_; }
    void SetDevelopmentBuild(bool d) { development_ = d; }

    // In the background: a phone's app switched away from, or a minimised window on a desktop. Every
    // listener hears each change once, in the order the listeners were added; a listener may remove
    // itself (or others) while it is called.
    bool isPaused() const { return paused_; }
    void SetPaused(bool paused);
    int AddPauseListener(std::function<void(bool paused)> listener);  // returns an id for the removal
    void RemovePauseListener(int id);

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
    bool paused_ = false;
    struct PauseListener {
        int id;
        std::function<void(bool)> call;
    };
    std::vector<PauseListener> pauseListeners_;
    int nextListenerId_ = 1;
};

}  // namespace eng
