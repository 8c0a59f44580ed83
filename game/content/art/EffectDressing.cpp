/*
 * Gives race effects and emoji their visible shapes, built from simple meshes parented to game
 * objects that already exist. For effects, a seeded random sequence runs through one list at a
 * time, and each effect's kind picks a builder that creates the meshes and records their starting
 * values in an EffectMotion added to the same object. Emoji get no EffectMotion: the frame becomes
 * a speech bubble, each icon a face chosen by its sprite name, and FaceCamera is added to both.
 * The lists must be filled, and tints, sizes and kinds set, before the entry points run, because
 * those values are read once here.
 */
#include "game/content/art/EffectDressing.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/content/art/EffectMotion.h"
#include "game/content/art/FaceCamera.h"
#include "game/content/art/Shapes.h"
#include "game/race/Billboard.h"
#include "game/race/EffectObject.h"
#include "game/race/EffectsManager.h"
#include "game/race/Emojj.h"

namespace sb {

namespace {

using eng::MeshKind;
constexpr float kPi = 3.14159265f;

// Small seeded generator, so the same seed and the same order of draws give the same shapes on
// each run. It is passed by reference; adding or removing a draw shifts the later draws in that
// list.
struct Dice {
    uint32_t state;
    float Next() {
        // Unsigned arithmetic wraps modulo 2^32, which the generator relies on.
        state = state * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result runs from
        // 0 up to but not including 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
    glm::vec3 Axis() {
        // The small offset moves a draw of exactly (0, 0, 0) off the origin, where normalize would
        // divide by zero.
        return glm::normalize(glm::vec3(Range(-1, 1), Range(-1, 1), Range(-1, 1)) + glm::vec3(0.01f));
    }
};

// Creates one mesh under the parent with blob shadows turned off. Callers keep the address of the
// returned object in EffectMotion, so the object has to live as long as that component uses it.
eng::GameObject& Piece(eng::Scene& scene, eng::Transform& parent, const char* name, MeshKind k,
                       const glm::vec4& c, glm::vec3 pos, glm::vec3 size) {
    eng::MeshRenderer& r = Shapes::Add(scene, parent, name, k, c, pos, size);
    r.receivesBlobShadow = false;
    return r.gameObject();
}

void Burst(eng::Scene& scene, EffectObject& e, EffectMotion& m, Dice& dice) {
    eng::Transform& t = e.transform();
    glm::vec4 flash = Shapes::Shade(e.tint, 1.5f);
    flash.a = 0.7f;
    // The flash alpha of 0.7 is given twice, in the colour and in the recorded values; change both
    // together.
    m.pieces.push_back({&Piece(scene, t, "Flash", MeshKind::Sphere, flash, {}, glm::vec3(e.size)),
                        {},
                        {},
                        {0, 1, 0},
                        0,
                        glm::vec3(e.size),
                        0.7f});
    // Twelve shreds leave at 30 degree steps with random speeds, wider along x than along z, and
    // with an upward part of at least 2.
    for (int i = 0; i < 12; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / 12.0f;
        const glm::vec3 v(std::cos(a) * dice.Range(4.0f, 8.0f), dice.Range(2.0f, 7.0f),
                          std::sin(a) * dice.Range(3.0f, 6.0f));
        const glm::vec3 s(dice.Range(0.3f, 0.6f), dice.Range(0.3f, 0.6f), 0.08f);
        // Shreds 0, 3, 6 and 9 are white and the other eight take the effect's tint. The same s
        // sizes the mesh and is recorded with it, so the two agree.
        m.pieces.push_back({&Piece(scene, t, "Shred", MeshKind::Box, i % 3 ? e.tint : glm::vec4(1.0f), {}, s),
                            {},
                            v,
                            dice.Axis(),
                            dice.Range(300.0f, 700.0f),
                            s,
                            1.0f});
    }
}

void Ripple(eng::Scene& scene, EffectObject& e, EffectMotion& m) {
    eng::Transform& t = e.transform();
    for (int i = 0; i < 3; ++i) {
        glm::vec4 c = e.tint;
        const glm::vec3 s(e.size, 0.05f, e.size);
        // Each ring sits 0.01 above the last, so their flat tops do not share a plane. The final
        // value staggers them at 0, 1/3 and 2/3.
        m.pieces.push_back({&Piece(scene, t, "Ring", MeshKind::Cylinder, c, {0, 0.05f + 0.01f * i, 0}, s),
                            {},
                            {},
                            {0, 1, 0},
                            0,
                            s,
                            c.a,
                            static_cast<float>(i) / 3.0f});
    }
}

// A streak behind a wing tip: left for even trail indices, right for odd ones.
void Trail(eng::Scene& scene, EffectObject& e, EffectMotion& m, int index) {
    eng::Transform& t = e.transform();
    const float side = index % 2 == 0 ? -1.0f : 1.0f;
    for (int k = 0; k < 6; ++k) {
        // Width and opacity taper toward the tail: the sixth box, k = 5, has 0.4 of the effect's
        // size and 0.25 of its tint alpha.
        const float w = e.size * (1.0f - 0.12f * static_cast<float>(k));
        const glm::vec3 s(w, w, 1.6f);
        // The spacing of 1.6 matches the box length, so the six pieces form one line along -z,
        // with centres from -1.6 to -9.6.
        const glm::vec3 p(side * 3.9f, 4.5f, -1.6f - 1.6f * static_cast<float>(k));
        const float a = e.tint.a * (1.0f - 0.15f * static_cast<float>(k));
        glm::vec4 c = e.tint;
        c.a = a;
        m.pieces.push_back({&Piece(scene, t, "Streak", MeshKind::Box, c, p, s), p, {}, {0, 0, 1}, 0, s, a});
    }
}

void Confetti(eng::Scene& scene, EffectObject& e, EffectMotion& m, Dice& dice) {
    eng::Transform& t = e.transform();
    const glm::vec4 colors[] = {Shapes::Rgb(255, 80, 90),   Shapes::Rgb(255, 210, 40),
                                Shapes::Rgb(60, 200, 255),  Shapes::Rgb(120, 230, 90),
                                Shapes::Rgb(200, 110, 255), Shapes::Rgb(255, 255, 255)};
    for (int i = 0; i < 30; ++i) {
        const float a = dice.Range(0.0f, 2.0f * kPi);
        const glm::vec3 p(std::cos(a) * dice.Range(0.0f, 1.0f), dice.Range(0.0f, 1.0f),
                          std::sin(a) * dice.Range(0.0f, 1.0f));
        // Reusing angle a from the position sends each piece outward from the centre, while the
        // separate draws for x and z keep the spread uneven.
        const glm::vec3 v(std::cos(a) * dice.Range(0.5f, 2.5f), dice.Range(3.0f, 6.5f),
                          std::sin(a) * dice.Range(0.5f, 2.0f));
        const glm::vec3 s(dice.Range(0.25f, 0.4f), 0.05f, dice.Range(0.15f, 0.3f));
        // Thirty pieces cycle through six colours, five of each.
        m.pieces.push_back({&Piece(scene, t, "Confetti", MeshKind::Box, colors[i % 6], p, s), p, v,
                            dice.Axis(), dice.Range(200.0f, 600.0f), s, 1.0f});
    }
}

// Dresses the effects of one list from a single random sequence, so two bursts in it differ. Null
// handles and objects without an EffectObject are skipped. Run it once per list, since a second
// run would add the pieces again.
void DressList(eng::Scene& scene, const std::vector<eng::Handle<eng::GameObject>>& list, uint32_t seed) {
    Dice dice{seed};
    for (size_t i = 0; i < list.size(); ++i) {
        eng::GameObject* go = list[i].get();
        EffectObject* e = go ? go->GetComponent<EffectObject>() : nullptr;
        if (!e) continue;
        auto& m = go->AddComponent<EffectMotion>();
        m.effect = e;
        switch (e->kind) {
            case EffectKind::Burst:
                Burst(scene, *e, m, dice);
                break;
            case EffectKind::Ripple:
                Ripple(scene, *e, m);
                break;
            case EffectKind::Trail:
                // The index is the position in the list, skipped entries included, so a gap does
                // not swap the sides of the trails after it.
                Trail(scene, *e, m, static_cast<int>(i));
                break;
            case EffectKind::Win:
                Confetti(scene, *e, m, dice);
                break;
        }
        // Comes last, so that Pose finds the effect pointer set and the piece list filled.
        m.Pose(0.0f, 0.0f);
    }
}

// The face of one emoji, from its sprite name, on a disc of its tint facing +z.
void Face(eng::Scene& scene, eng::Transform& t, const std::string& sprite, const glm::vec4& tint,
          float size) {
    // The face is laid out for a size of 1.8 and k scales positions and sizes alike; a size of 2.7
    // gives k = 1.5.
    const float k = size / 1.8f;
    const glm::vec4 ink = Shapes::Rgb(60, 40, 30);
    const glm::vec4 tear = Shapes::Rgb(90, 170, 255);
    const glm::vec4 mouthRed = Shapes::Rgb(200, 60, 60);
    auto part = [&](const char* name, MeshKind kind, const glm::vec4& c, glm::vec3 p, glm::vec3 s,
                    float roll = 0.0f) {
        Shapes::AddTurned(scene, t, name, kind, c, p * k, s * k, {0, 0, roll}).receivesBlobShadow = false;
    };
    // Keeps what follows the first slash, so "a/grin" gives "grin". Without a slash, find returns
    // npos, adding 1 wraps to 0 and the whole name is used.
    const std::string face = sprite.substr(sprite.find('/') + 1);
    glm::vec4 skin = tint;
    if (face == "angry") skin = Shapes::Rgb(255, 120, 90);
    part("Face", MeshKind::Sphere, skin, {0, 0, 0}, {1.8f, 1.8f, 0.9f});
    // Depths of the eyes and the mouth toward +z, the side the face looks to.
    const float ez = 0.42f, mz = 0.43f;
    auto eyes = [&]() {
        for (float x : {-0.35f, 0.35f})
            part("Eye", MeshKind::Sphere, ink, {x, 0.22f, ez}, {0.26f, 0.34f, 0.1f});
    };
    auto closedEyes = [&]() {
        for (float x : {-0.35f, 0.35f})
            part("Eye", MeshKind::Box, ink, {x, 0.22f, ez}, {0.36f, 0.08f, 0.05f});
    };
    auto smile = [&](float down) {
        // Three strokes of a U (down = -1 turns it into a frown).
        part("Mouth", MeshKind::Box, ink, {0, -0.45f * (down < 0 ? 0.85f : 1.0f), mz}, {0.46f, 0.1f, 0.05f});
        // With down = 1 the side strokes sit at y = -0.36, above the middle one at -0.45, and tilt
        // up outward. With down = -1 they drop to -0.54, below a middle stroke raised to about
        // -0.38, and tilt the other way. The 0.01 step back keeps overlapping strokes off one
        // front plane.
        for (float x : {-1.0f, 1.0f})
            part("Mouth", MeshKind::Box, ink, {x * 0.3f, -0.45f + down * 0.09f, mz - 0.01f},
                 {0.26f, 0.1f, 0.05f}, x * down * 30.0f);
    };
    auto openMouth = [&]() {
        part("Mouth", MeshKind::Sphere, ink, {0, -0.4f, mz}, {0.75f, 0.42f, 0.1f});
        part("Tongue", MeshKind::Sphere, mouthRed, {0, -0.5f, mz + 0.02f}, {0.4f, 0.16f, 0.06f});
    };
    if (face == "grin") {
        eyes();
        smile(1);
    } else if (face == "laugh") {
        closedEyes();
        openMouth();
    } else if (face == "cool") {
        part("Shades", MeshKind::Box, Shapes::Rgb(30, 30, 40), {0, 0.22f, ez + 0.02f}, {1.3f, 0.34f, 0.06f});
        smile(1);
    } else if (face == "star_eyes") {
        // Two squares per eye, one turned by 45 degrees, overlap into an eight-pointed star.
        for (float x : {-0.35f, 0.35f})
            for (float r : {0.0f, 45.0f})
                part("Star", MeshKind::Box, Shapes::Rgb(255, 90, 60), {x, 0.22f, ez}, {0.32f, 0.32f, 0.05f},
                     r);
        openMouth();
    } else if (face == "wink") {
        part("Eye", MeshKind::Sphere, ink, {-0.35f, 0.22f, ez}, {0.26f, 0.34f, 0.1f});
        part("Wink", MeshKind::Box, ink, {0.35f, 0.22f, ez}, {0.36f, 0.08f, 0.05f});
        smile(1);
    } else if (face == "party") {
        eyes();
        smile(1);
        // Does not go through part, so position and size are multiplied by k here.
        Shapes::AddTurned(scene, t, "Party hat", MeshKind::Cone, Shapes::Rgb(200, 110, 255),
                          glm::vec3(0.25f, 1.1f, 0) * k, glm::vec3(0.7f, 0.9f, 0.7f) * k, {0, 0, -15})
            .receivesBlobShadow = false;
    } else if (face == "cry" || face == "sob") {
        if (face == "cry")
            eyes();
        else
            closedEyes();
        if (face == "sob")
            openMouth();
        else
            smile(-1);
        for (float x : {-0.4f, 0.4f})
            part("Tear", MeshKind::Sphere, tear, {x, -0.1f, ez + 0.03f}, {0.18f, 0.3f, 0.08f});
    } else if (face == "frown") {
        eyes();
        smile(-1);
    } else if (face == "angry") {
        eyes();
        for (float x : {-1.0f, 1.0f})
            part("Brow", MeshKind::Box, ink, {x * 0.35f, 0.5f, ez}, {0.42f, 0.09f, 0.05f}, -x * 25.0f);
        smile(-1);
    } else if (face == "sweat") {
        eyes();
        part("Mouth", MeshKind::Box, ink, {0, -0.45f, mz}, {0.5f, 0.1f, 0.05f});
        part("Drop", MeshKind::Sphere, tear, {0.72f, 0.45f, 0.3f}, {0.22f, 0.34f, 0.1f});
    } else if (face == "dizzy") {
        // Two bars per eye, turned 45 degrees either way, cross into an X.
        for (float x : {-0.35f, 0.35f})
            for (float r : {45.0f, -45.0f})
                part("X eye", MeshKind::Box, ink, {x, 0.22f, ez}, {0.36f, 0.08f, 0.05f}, r);
        part("Mouth", MeshKind::Sphere, ink, {0, -0.42f, mz}, {0.32f, 0.32f, 0.08f});
    } else {
        eyes();
        // Unknown names take their mood from the tint: more blue than red frowns, anything else,
        // equal amounts included, smiles.
        smile(tint.b > tint.r ? -1.0f : 1.0f);
    }
}

}  // namespace

// The list sets only the seed and the trail index; the look comes from each effect's own kind.
// Ripples and trails draw no random numbers, so a seed changes only bursts and confetti.
void EffectDressing::DressEffects(eng::Scene& scene, EffectsManager& effects) {
    DressList(scene, effects.effects, 11u);
    DressList(scene, effects.effectsRipple, 23u);
    DressList(scene, effects.EffectTrails, 37u);
    DressList(scene, effects.effectWins, 53u);
}

// Dresses the bubble frame and then the icons of both lists. A null frame skips just the bubble;
// an icon that is null or has no Billboard gets neither a face nor a FaceCamera.
void EffectDressing::DressEmoji(eng::Scene& scene, Emojj& emoji) {
    if (eng::GameObject* frame = emoji.icon.get()) {
        const Billboard* b = frame->GetComponent<Billboard>();
        // Bubble and tail scale with the billboard size, or with 2.4 if the frame has none. At 2.4
        // the tail is centred at x = -0.432, y = -1.2, low and left of the middle.
        const float s = b ? b->size : 2.4f;
        eng::Transform& t = frame->transform();
        Shapes::Add(scene, t, "Bubble", MeshKind::Sphere, Shapes::Rgb(255, 255, 255), {0, 0, -0.1f},
                    {s, s * 0.92f, 0.4f})
            .receivesBlobShadow = false;
        Shapes::AddTurned(scene, t, "Bubble tail", MeshKind::Cone, Shapes::Rgb(255, 255, 255),
                          {-s * 0.18f, -s * 0.5f, -0.1f}, {s * 0.3f, s * 0.35f, 0.3f}, {0, 0, 160})
            .receivesBlobShadow = false;
        frame->AddComponent<FaceCamera>();
    }
    for (const auto* list : {&emoji.Icons1, &emoji.Icons2})
        for (const auto& h : *list) {
            eng::GameObject* go = h.get();
            const Billboard* b = go ? go->GetComponent<Billboard>() : nullptr;
            if (!b) continue;
            Face(scene, go->transform(), b->sprite, b->tint, b->size);
            go->AddComponent<FaceCamera>();
        }
}

}  // namespace sb
