/*
 * Builds the panel for a lost race and gives its parts to a GameOverUi component on the panel's
 * root. The title, the sad racer and the two buttons start inactive, and their pointers go to that
 * component, which sits beside an Animator with timed steps. Build needs b.screens and b.ui set
 * beforehand, since it stores the panel in one and binds the button clicks to the other.
 */
#include "game/content/screens/LosePanel.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/content/screens/ScreenWidgets.h"
#include "game/core/GameController.h"
#include "game/core/Pref.h"
#include "game/ui/CanvaManagers.h"
#include "game/ui/CurrencyIcon.h"
#include "game/ui/EventUi.h"
#include "game/ui/GameOverUi.h"
#include "game/ui/PanelPop.h"
#include "game/ui/VehicleIcon.h"

namespace sb {

using namespace screens;

namespace {

// The sad racer of the lose panel: a face with a frown and a tear.
void SadRacer(eng::Scene& scene, eng::Transform& parent, GameOverUi& lose) {
    eng::GameObject& human = Node(scene, parent, "GameOverHuman", {0.5f, 0.56f}, {260, 260});
    // The cap is made before the face because the two overlap, and the face should cover the cap's
    // lower edge.
    Box(scene, human.transform(), "Cap", {0.5f, 0.86f}, {250, 90}, VehicleIcon::Colour(0), 45);
    Box(scene, human.transform(), "Face", {0.5f, 0.45f}, {230, 230}, {1.0f, 0.80f, 0.60f, 1.0f}, 115);
    Box(scene, human.transform(), "Eye L", {0.38f, 0.55f}, {30, 30}, kInk, 15);
    Box(scene, human.transform(), "Eye R", {0.62f, 0.55f}, {30, 30}, kInk, 15);
    eng::GameObject& mouthL = Box(scene, human.transform(), "Mouth L", {0.415f, 0.29f}, {62, 14}, kInk, 7);
    // Opposite tilts of 25 degrees raise the inner ends and drop the outer ones. The centres are
    // about 44 apart and each piece is 62 long, so they meet in the middle as one frown.
    mouthL.transform().setLocalEulerAngles({0, 0, 25});
    eng::GameObject& mouthR = Box(scene, human.transform(), "Mouth R", {0.585f, 0.29f}, {62, 14}, kInk, 7);
    mouthR.transform().setLocalEulerAngles({0, 0, -25});
    Box(scene, human.transform(), "Tear", {0.66f, 0.42f}, {22, 40}, {0.35f, 0.65f, 1.0f, 1.0f}, 11);
    human.SetActive(false);
    lose.GameOverHuman = &human;
}

}  // namespace

// The lose panel: title, the sad racer, next level by video and try again.
void LosePanel::Build(eng::Scene& scene, eng::Transform& top, ScreenRefs& b) {
    eng::GameObject& lose = Panel(scene, top, "GameOverUi", false);
    b.screens->GameOverUi = &lose;
    auto& sequence = lose.AddComponent<GameOverUi>();
    // The steps pair a time with a name, Run2 at 1.4 and Run3 at 1.8; the names are plain strings,
    // so the compiler will not catch a mismatch.
    lose.AddComponent<eng::Animator>().setController(Opening({{1.4f, "Run2"}, {1.8f, "Run3"}}));
    Backdrop(scene, lose.transform());
    eng::GameObject& card = Box(scene, lose.transform(), "Card", {0.5f, 0.55f}, {920, 1180}, kCard, 60);
    // The pop is on the card and not on the panel, which leaves the backdrop out of it.
    card.AddComponent<PanelPop>();
    eng::Transform& c = card.transform();

    eng::GameObject& title = Node(scene, c, "GameOver", {0.5f, 0.86f}, {880, 240});
    Label(scene, title.transform(), "Title", {0.5f, 0.62f}, {880, 140}, "YOU LOSE", 120, kRed);
    Label(scene, title.transform(), "Sub", {0.5f, 0.15f}, {880, 60}, "Pick better vehicles next time", 44,
          {0.35f, 0.37f, 0.45f, 1.0f});
    title.SetActive(false);
    sequence.GameOver = &title;
    SadRacer(scene, c, sequence);

    eng::Button& next = MakeButton(scene, c, "Btn_NextLv", {0.5f, 0.25f}, {700, 170}, kGreen,
                                   "NEXT LEVEL \xE2\x96\xB6", 72, *b.ui, &EventUi::Btn_NextLv);
    // What the button pays (the reward of this display level), in money for the factories; shown with it.
    eng::GameObject& reward = Node(scene, next.transform(), "Reward", {0.5f, 1.0f}, {700, 90}, {0, 75});
    CurrencyIcon::Bill(scene, reward.transform(), "Bill", {0.13f, 0.5f}, 110);
    // The amount is turned into text once, from the level current at build time.
    Label(scene, reward.transform(), "Amount", {0.6f, 0.5f}, {540, 80},
          "+ " + std::to_string(GameController::RewardOf(Pref::GetCurrentLevel())) + " for factories", 48,
          kInk);
    next.gameObject().SetActive(false);
    sequence.Btn_NextLv = &next.gameObject();
    // Of the two buttons only this one joins mainButtons.
    b.ui->mainButtons.emplace_back(&next);
    // The second button tries the level again.
    eng::Button& again = MakeButton(scene, c, "Btn_Nothanks", {0.5f, 0.09f}, {480, 120}, kGrey, "TRY AGAIN",
                                    54, *b.ui, &EventUi::Btn_TryLevelAgain);
    // Hidden like the other parts, and handed over so that the sequence can reach it.
    again.gameObject().SetActive(false);
    sequence.Btn_Nothanks = &again.gameObject();
}

}  // namespace sb
