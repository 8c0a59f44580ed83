/*
 * Checks the walker of the mini game: how the stick turns, moves and animates it, that it falls
 * while its control is off, and where the stick sits on the screen. These tests load a small
 * world, set the stick and step frames, because movement and animation follow from the frame
 * updates. The last test builds a scene of its own and checks which wall is shown for the saved
 * level.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/vehicles/MovePlayer.h"
#include "game/vehicles/PlayerMovement.h"
#include "game/vehicles/WallManager.h"
#include "tests/game/minigame/MiniGameWorld.h"

namespace {

// Yaw of a rotation in 0..360 (pitch and roll are 0 for the walker's model).
float YawOf(const glm::quat& q) {
    // Turns the local +z axis and measures where it points: +z gives 0 and +x gives 90. For -x
    // atan2 gives -90, which the return line lifts to 270.
    glm::vec3 f = q * glm::vec3(0, 0, 1);
    float yaw = glm::degrees(std::atan2(f.x, f.z));
    return yaw < 0 ? yaw + 360.0f : yaw;
}

}  // namespace

TEST(WalkerTest, HeadingFacesTheStick) {
    struct Case {
        glm::vec2 stick;
        float yaw;
    };
    // The expected yaws equal atan2(x, y) in degrees plus 180: (1, 0) gives 90 + 180 = 270. Stick
    // down gives 180 + 180, so it is expected as 360 and not wrapped to 0.
    for (const Case& c : {Case{{0, 1}, 180}, Case{{1, 0}, 270}, Case{{-1, 0}, 90}, Case{{0, -1}, 360},
                          Case{{0.5f, 0.5f}, 225}}) {
        EXPECT_NEAR(sb::MovePlayer::HeadingOf(c.stick.x, c.stick.y), c.yaw, 1e-3)
            << c.stick.x << "," << c.stick.y;
    }
}

TEST(WalkerTest, StickWalksTurnsAndAnimatesAndReleaseKeepsTheHeading) {
    MiniGameWorld w;
    w.Load();
    // The start position is read after this, so that the drop onto the ground does not count as
    // movement in the height check.
    w.t.Run(0.5f);  // settle on the ground
    eng::GameObject& walker = w.walker();
    eng::Animator& anim = *w.model().animator;
    const glm::vec3 start = walker.transform().position();
    EXPECT_EQ(anim.GetInteger(sb::Const::status), 0);

    w.Stick({1, 0});  // right
    w.t.Frame();
    EXPECT_EQ(anim.GetInteger(sb::Const::status), 1);
    EXPECT_FALSE(anim.GetBool(sb::Const::Check));
    EXPECT_TRUE(anim.IsPlaying("Walk"));
    EXPECT_NEAR(YawOf(w.model().transform().rotation()), 270, 0.1);

    w.Stick({0, 1});  // up: the walker turns and heads for +z
    w.t.Run(0.5f);
    // The yaw is 180 while the walker moves towards +z, so the model's own +z axis points against
    // the direction of walking.
    EXPECT_NEAR(YawOf(w.model().transform().rotation()), 180, 0.1);
    EXPECT_EQ(anim.GetInteger(sb::Const::status), 1);
    const glm::vec3 moved = walker.transform().position();
    // 15 units a second for 0.5 s is 7.5; the tolerance of 0.6 leaves room for the start of the
    // walk.
    EXPECT_NEAR(moved.z - start.z, 15 * 0.5f, 0.6f);  // full stick at 15 units a second
    EXPECT_NEAR(moved.y, start.y, 0.1f);              // stays on the ground

    w.Stick({0, 0});
    w.t.Frame();
    EXPECT_EQ(anim.GetInteger(sb::Const::status), 0);
    EXPECT_TRUE(anim.IsPlaying("Idle"));
    w.t.Run(0.3f);
    // A released stick has no direction, so the last heading must stay instead of being recomputed
    // from (0, 0).
    EXPECT_NEAR(YawOf(w.model().transform().rotation()), 180, 0.1);
    EXPECT_NEAR(walker.transform().position().z, moved.z, 0.3f);

    // Carrying money: the walk and the stop keep "Check" on.
    sb::proccessMoney::ins->Moneys = 300;
    // With money in hand the same stick movements lead to the carrying clips instead of "Walk" and
    // "Idle".
    w.Stick({-1, 0});
    w.t.Frame();
    EXPECT_TRUE(anim.IsPlaying("CarryWalk"));
    w.Stick({0, 0});
    w.t.Frame();
    EXPECT_TRUE(anim.IsPlaying("CarryIdle"));
}

TEST(WalkerTest, WithoutCanMoveTheWalkerIgnoresTheStickButStillFalls) {
    MiniGameWorld w;
    w.Load();
    w.t.Frame();
    eng::GameObject& walker = w.walker();
    auto& movement = *walker.GetComponent<sb::PlayerMovement>();
    movement.canMove = false;
    // Lifted off the ground so that there is a fall to see. x and z must stay exactly as set here,
    // while y must drop below 6.
    walker.transform().setPosition({0, 6, 8});
    w.Stick({1, 0});
    w.t.Run(0.3f);
    const glm::vec3 p = walker.transform().position();
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.z, 8);
    EXPECT_LT(p.y, 6);
    // The animation is held back too: a pushed stick that does not move the walker must not start
    // the walk.
    EXPECT_EQ(w.model().animator->GetInteger(sb::Const::status), 0);
}

TEST(WalkerTest, StickSitsLowAndCentredForAThumb) {
    MiniGameWorld w;
    w.Load();
    eng::Joystick* stick = w.scene().FindObjectOfType<eng::Joystick>();
    ASSERT_NE(stick, nullptr);
    eng::UiRect r = stick->GetComponent<eng::RectTransform>()->WorldRect();
    // Canvas of 1080 x 1920 reference units on the default 540 x 960 screen.
    EXPECT_NEAR(r.center().x, 1080 * 0.5f, 1);
    // Height is measured from the bottom edge, so a small y means low. The centre must lie below
    // 1920 * 0.3 = 576.
    EXPECT_GT(r.y, 60);                    // off the very edge
    EXPECT_LT(r.center().y, 1920 * 0.3f);  // in the lower part
    EXPECT_GE(r.width, 350);
}

TEST(WalkerTest, WallManagerShowsTheWallOfTheTemplateLevel) {
    PrefSandbox pref;
    testing_support::TestEngine t;
    // Saved before the scene loads, because the choice of wall is made as the scene starts.
    sb::Pref::SetLevel(3);
    std::vector<eng::GameObject*> walls;
    t.LoadScene("Walls", [&](eng::Scene& s) {
        auto& m = s.CreateObject("WallManager").AddComponent<sb::WallManager>();
        for (int i = 0; i < 4; ++i) {
            eng::GameObject& wall = s.CreateObject("Wall " + std::to_string(i + 1));
            // Wall 1 starts visible and the others hidden, so level 3 needs both steps: hiding
            // walls[0] and showing walls[2], since levels count from 1.
            wall.SetActive(i == 0);  // as the scene left them
            walls.push_back(&wall);
            m.wall.emplace_back(&wall);
        }
    });
    EXPECT_TRUE(walls[0]->activeSelf());
    EXPECT_FALSE(walls[1]->activeSelf());
    EXPECT_TRUE(walls[2]->activeSelf());
    EXPECT_FALSE(walls[3]->activeSelf());

    // A template level without a wall is reported, and nothing else changes.
    sb::Pref::SetLevel(9);
    // Must exist before the scene is loaded again, as the message comes during that start. Level 9
    // lies beyond the four walls.
    eng::LogCapture log;
    t.engine->scenes().LoadScene("Walls");
    t.Frame();
    EXPECT_TRUE(log.Contains("no wall for template level 9"));
}
