#pragma once
// AudioManager: the game's one sound player. A music source and an effects source (one-shots), and every
// clip the game plays by role, loaded from "Audio/clips.json". Created once, kept across scene loads and
// reached through `instance`; the sources keep their mute, pause and volume across scenes.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class AudioSource;
class Scene;
}  // namespace eng

namespace sb {

class AudioManager : public eng::Component {
public:
    using Clip = std::shared_ptr<eng::AudioClip>;

    static AudioManager* instance;

    eng::Handle<eng::AudioSource> audioSource1;  // music
    eng::Handle<eng::AudioSource> audioSource2;  // sound effects, one-shots

    Clip Tap;                   // button tap
    Clip Home;                  // music of the race and the mini-game
    Clip Step;                  // race start and footsteps
    Clip Car;                   // engine loop of the car and the armoured car
    Clip Helicopter;            // engine loop of the helicopter
    Clip audioLose;             // the player finished but not first
    Clip audioWin;              // the player finished first
    Clip Balloon;               // the player bursts a balloon
    Clip toolbox;               // an upgrade is bought
    Clip canoe;                 // a canoe or kayak takes to the water; the canoe's loop
    Clip spin;                  // the third reel starts spinning
    Clip ting;                  // a reel comes to rest
    Clip TimeCD;                // the start count-down
    Clip Climp;                 // the runner starts a climb
    Clip Claim;                 // the multiplied lucky reward is granted
    Clip Cheer;                 // the player finished first, with audioWin
    Clip Wind;                  // loop of the paraglider
    Clip LosePop;               // the lose panel opens
    Clip PhaoGiay;              // confetti at the end of the win camera
    Clip bicycle;               // loop of the bike
    Clip Snow;                  // loop of the snow vehicle
    Clip Drilling;              // loop of the drilling machine
    Clip kaya;                  // loop of the kayak
    Clip UseMoney;              // one bill paid into a build plot
    std::array<Clip, 2> Rocks;  // a rock breaks: [0] on land, [1] in water (played at 0.3)
    Clip Build;                 // a factory is completed
    Clip PickupMoney;           // one bill picked up
    Clip ClaimToolbox;          // a factory is completed, after Build

    // The manager of the app run: the existing instance, or a new root object "AudioManager" with the
    // sources on its children "AudioMusic" (looping) and "AudioSfx", the clips loaded from clipsFile (a
    // path under the resources folder). A new manager survives every later scene load.
    static AudioManager& Create(eng::Scene& scene, const std::string& clipsFile = "Audio/clips.json");

    // Loads every clip role listed in the resources file `clipsFile` (a JSON array of {role, file, loop,
    // index}); it replaces the whole clip set. Returns false after logging each problem, naming the file and
    // the entry or the missing role; the entries that are fine are loaded.
    bool LoadClips(const std::string& clipsFile);
    // Whether the clip is marked to loop in the clips file.
    bool Loops(const Clip& clip) const;

    // Plays clip once on the effects source at volume voloum.
    void Sfx(const Clip& clip, float voloum);
    // Music source: clip and volume, played from the start.
    void Mussic(const Clip& clip, float voloum);
    // Music source muted when status is false; then played.
    void SetMussic(bool status);
    // Effects source muted when status is false; then played (which lifts a pause).
    void SetSfx(bool status);
    // Pauses the effects source.
    void SetSfx();
    // Music volume 0; then played.
    void MussicOff();
    void SetOffMussic();
    void PauseMussic();
    // Tap once on the effects source, then pauses it.
    void SetAduioTap();

    void Awake() override;
    void OnDestroy() override;

private:
    Clip* Field(const std::string& role, int index);
    std::unordered_map<const eng::AudioClip*, bool> loops_;
};

}  // namespace sb
