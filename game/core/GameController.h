#pragma once
// GameController: the race scene's controller (one instance, `ins`). It loads the saved level's content,
// starts the race, takes the player's finish, computes the reward, opens the result screens and moves on
// to the next race, the mini-game or the same level again.
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"

namespace eng {
class AudioSource;
class GameObject;
}  // namespace eng

namespace sb {

class BotController;
class Bots;
class CanvaManagers;
class MoveController;

class GameController : public eng::Component {
public:
    inline static GameController* ins = nullptr;
    // From this display level on, every race is followed by the factory mini-game.
    static constexpr int kFirstMiniGameLevel = 4;

    eng::Handle<::sb::BotController> BotController;
    eng::Handle<::sb::MoveController> MoveController;
    std::vector<eng::Handle<Bots>> bots;  // element k - 1 is bot k
    eng::Handle<::sb::CanvaManagers> CanvaManagers;
    eng::Handle<eng::GameObject> camera2;  // finish cameras, hidden until a win
    eng::Handle<eng::GameObject> camera3;
    eng::Handle<eng::AudioSource> au;  // finish sounds
    int doladWin = 0;                  // reward of the finished race
    int indexWin = 0;                  // the player's place
    bool isWin = false;                // the player won

    int DoladWin() const { return doladWin; }
    void DoladWin(int value) { doladWin = value; }
    int IndexWin() const { return indexWin; }
    void IndexWin(int value) { indexWin = value; }
    bool IsWin() const { return isWin; }
    void IsWin(bool value) { isWin = value; }

    // The race reward of a display level: 600, and 100 more for every five levels.
    static int RewardOf(int displayLevel) { return (displayLevel / 5) * 100 + 600; }

    // The racers are released and the player has not finished yet.
    bool RaceRunning() const { return raceRunning_; }

    void PlayGame();
    void AudioFinish();
    void SetFinish();
    void SetGameWin();
    void SetGameOver();
    void NextLv();
    void TryAgian();
    void SetScene();
    // The template at resource path s, loaded but not instantiated; none (logged) when there is none.
    std::optional<eng::Resources::Template> LoadRess(const std::string& s);

    ~GameController() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Why the race content could not be built (broken level or data files); shown on screen when not empty.
    const std::vector<std::string>& ContentErrors() const { return contentErrors_; }

private:
    std::vector<std::string> contentErrors_;
    bool raceRunning_ = false;
    eng::Routine FinishCamera();
    void Instantiate(const std::string& path);
};

}  // namespace sb
