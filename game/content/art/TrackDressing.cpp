/*
 * Turns boxes tagged with a kind and a terrain into visible objects by adding child shapes under
 * them. DressTrack and DressScenery collect the tagged objects and pass each one to Dress, which
 * picks a builder by kind. Ground is the involved case: DressGround works out the slab's slope,
 * sends sloping ramps, stairs and cliffs to their own builders, and leaves kerbs and surface
 * details to GroundDetails. Random variation comes from a Dice seeded by the object's position, so
 * objects share no random state. Shapes are added without removing earlier ones, so dressing an
 * object twice doubles them.
 */
#include "game/content/art/TrackDressing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/content/art/Shapes.h"
#include "game/content/track/Landscape.h"
#include "game/content/track/TrackProfile.h"
#include "game/content/track/TrackVisual.h"
#include "game/core/Terrain.h"

namespace sb {

namespace {

using eng::MeshKind;
using Kind = TrackVisual::Kind;

// Initialised at namespace scope by calling into another source file. That works in whatever order
// the files are initialised, because Shapes::Rgb computes from its arguments alone.
const glm::vec4 kWhite = Shapes::Rgb(250, 250, 245);
const glm::vec4 kRed = Shapes::Rgb(235, 70, 60);
const glm::vec4 kRock = Shapes::Rgb(140, 128, 120);
const glm::vec4 kFoam = Shapes::Rgb(215, 240, 255);

// A small fixed generator seeded from an object's place, so the same object always looks the same.
struct Dice {
    uint32_t state;
    explicit Dice(const glm::vec3& p) {
        state = 2166136261u;
        for (float f : {p.x, p.y, p.z}) {
            // Coordinates are rounded to sixteenths of a unit, so tiny float differences in a
            // position usually give the same seed: 2.01 and 2.0 both become 32. Going through a
            // signed integer first keeps negative coordinates well defined.
            state ^= static_cast<uint32_t>(static_cast<int32_t>(std::lround(f * 16.0f)));
            state *= 16777619u;
        }
        // Advances the state once and drops the result, so the first value a caller draws is
        // already a step away from the raw seed.
        Next();
    }
    float Next() {
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits, as many as a float holds exactly, divided by 2^24: the result lies in
        // [0, 1) and does not reach 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    // Each call consumes one draw. Adding or removing a draw in a builder therefore shifts all the
    // later ones and changes how existing objects look.
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

bool NameHas(const eng::GameObject& go, const char* part) {
    // A case-sensitive substring test. Callers pass a leading space, as in " side", so the word
    // has to follow something else in the name.
    return go.name().find(part) != std::string::npos;
}

// Parts of an object whose box is given in its own (possibly tilted) space.
struct Box {
    glm::vec3 size;
    glm::vec3 center;
    // Measured along the object's own y axis, so on a tilted slab this is the height of the tilted
    // top face and not a world height.
    float top() const { return center.y + size.y * 0.5f; }
    float bottom() const { return center.y - size.y * 0.5f; }
};

// Shapes that must stay level in the world although their object is tilted (steps, a ramp's wedge): a
// world-aligned offset from the object's origin, turned into the object's space.
struct Leveller {
    // Inverse of the object's local rotation. Given to a shape as its own rotation it cancels the
    // tilt, and Local does the same for the shape's position; level pieces need both. Rotations
    // further up the hierarchy are not undone.
    glm::quat inverse;
    glm::vec3 Local(const glm::vec3& worldOffset) const { return inverse * worldOffset; }
};

eng::MeshRenderer& Part(eng::Scene& scene, eng::Transform& t, const char* name, MeshKind kind,
                        const glm::vec4& c, const glm::vec3& pos, const glm::vec3& size) {
    // Passes no rotation, so the shape shares the object's tilt and lies flat on a sloping slab.
    // Pieces that must be level call Shapes::Add directly with the Leveller's inverse.
    return Shapes::Add(scene, t, name, kind, c, pos, size);
}

// Lane marks, kerbs and per-terrain details on the top of a ground slab.
void GroundDetails(eng::Scene& scene, eng::GameObject& go, const Box& b, int look,
                   const std::vector<float>& lanes, bool withKerbs) {
    eng::Transform& t = go.transform();
    const float top = b.top(), w = b.size.x, len = b.size.z;
    const glm::vec4 base = TrackDressing::GroundColor(look);
    // Seeded from where the object stands at the time of dressing, so it has to be in its final
    // place by then for its look to be repeatable.
    Dice dice(t.position());
    if (withKerbs) {
        const glm::vec4 kerb = look == Terrain::Road ? kWhite : Shapes::Shade(base, 0.72f);
        // Stairs get a taller kerb because the front of each step sticks out above the slope line,
        // and the kerb has to cover that saw-tooth edge.
        const float kh = look == Terrain::Stairs ? 1.2f : 0.45f;
        // The kerb is 0.9 wide and centred 0.45 inside the edge, so its outer face is flush with
        // the slab's side. It starts 0.1 below the top, which leaves no gap, and a 0.45 kerb shows
        // 0.35 above the surface.
        for (float side : {-1.0f, 1.0f})
            Part(scene, t, "Kerb", MeshKind::Box, kerb,
                 {b.center.x + side * (w * 0.5f - 0.45f), top + kh * 0.5f - 0.1f, 0}, {0.9f, kh, len});
    }
    // Lane marks go between neighbouring entries, so the lanes must be in order of x. The caller's
    // list is left untouched and a copy is sorted.
    std::vector<float> sorted = lanes;
    std::sort(sorted.begin(), sorted.end());
    switch (look) {
        case Terrain::Road: {
            // Dashed lines between lanes.
            for (size_t k = 0; k + 1 < sorted.size(); ++k) {
                // Midway between two neighbours: lanes at -4, 0 and 4 give lines at -2 and 2. With
                // fewer than two lanes the loop does not run, and writing k + 1 < size avoids the
                // wrap-around that size - 1 would have on an empty list.
                const float x = (sorted[k] + sorted[k + 1]) * 0.5f;
                // z is the start of a 4-long dash, repeated every 12, and the test drops a dash
                // that would reach the slab's end. For len = 40 the dashes start at -18, -6 and 6;
                // one at 18 would end at 22, past 20.
                for (float z = -len * 0.5f + 2.0f; z + 4.0f < len * 0.5f; z += 12.0f)
                    Part(scene, t, "Lane mark", MeshKind::Box, kWhite, {x, top + 0.02f, z + 2.0f},
                         {0.35f, 0.04f, 4.0f});
            }
            break;
        }
        case Terrain::Dirt:
        case Terrain::Trail: {
            // Wheel ruts (dirt) or a narrow beaten trail (trail) along every lane.
            const glm::vec4 c =
                look == Terrain::Dirt ? Shapes::Shade(base, 0.8f) : Shapes::Rgb(196, 152, 100);
            for (float x : sorted) {
                // Two ruts per lane, one unit to each side of its centre. The strips are 0.04
                // thick and centred 0.02 above the slab, so they rest on it and their upper faces
                // do not coincide with it and flicker.
                if (look == Terrain::Dirt) {
                    for (float dx : {-1.0f, 1.0f})
                        Part(scene, t, "Rut", MeshKind::Box, c, {x + dx, top + 0.02f, 0}, {0.6f, 0.04f, len});
                } else {
                    Part(scene, t, "Trail", MeshKind::Box, c, {x, top + 0.02f, 0}, {1.6f, 0.04f, len});
                }
            }
            break;
        }
        case Terrain::Meadow: {
            const glm::vec4 flowers[] = {Shapes::Rgb(255, 240, 90), kWhite, Shapes::Rgb(255, 120, 170),
                                         Shapes::Rgb(170, 130, 255)};
            // One flower for each 60 square units, rounded down: a slab 60 long and 20 wide gets
            // 20, a very small one none.
            const int n = static_cast<int>(len * w / 60.0f);
            for (int i = 0; i < n; ++i) {
                // Flowers stay at least one unit inside the side edges, where the kerbs stand. The
                // colour follows the index and not a draw, so the four colours appear in near
                // equal numbers.
                glm::vec3 p(b.center.x + dice.Range(-w * 0.5f + 1.0f, w * 0.5f - 1.0f), top + 0.15f,
                            dice.Range(-len * 0.5f, len * 0.5f));
                Part(scene, t, "Flower", MeshKind::Sphere, flowers[i % 4], p, glm::vec3(0.5f, 0.3f, 0.5f));
            }
            break;
        }
        case Terrain::Stones: {
            // Stepping stones on gravel, a row per lane.
            for (float x : sorted)
                for (float z = -len * 0.5f + 1.5f; z < len * 0.5f - 1.0f; z += 2.6f) {
                    // The stone's diameter. Its upper limit of 2.1 is below the row spacing of
                    // 2.6, so stones in one row do not run into each other lengthwise.
                    const float s = dice.Range(1.3f, 2.1f);
                    Part(scene, t, "Stone", MeshKind::Cylinder,
                         Shapes::Shade(Shapes::Rgb(178, 176, 170), dice.Range(0.9f, 1.1f)),
                         {x + dice.Range(-0.8f, 0.8f), top + 0.08f, z},
                         {s, 0.22f, s * dice.Range(0.8f, 1.0f)});
                }
            break;
        }
        case Terrain::Snow: {
            for (float x : sorted)
                Part(scene, t, "Ski track", MeshKind::Box, Shapes::Rgb(200, 215, 235), {x, top + 0.02f, 0},
                     {1.8f, 0.04f, len});
            // One pair of drifts, left and right, for every full 12 units of length.
            const int n = static_cast<int>(len / 12.0f);
            for (int i = 0; i < n; ++i)
                for (float side : {-1.0f, 1.0f}) {
                    const float s = dice.Range(2.0f, 4.0f);
                    // The sphere is centred on the top face, so half of it is buried and it reads
                    // as a mound: with s = 4 it is 1.8 high and 0.9 of that shows.
                    Part(scene, t, "Drift", MeshKind::Sphere, kWhite,
                         {b.center.x + side * (w * 0.5f - dice.Range(1.0f, 2.5f)), top,
                          dice.Range(-len * 0.5f, len * 0.5f)},
                         {s, s * 0.45f, s * 1.4f});
                }
            break;
        }
        case Terrain::Swamp: {
            // One puddle for each 90 square units, rounded down, so a small slab may have none.
            const int n = static_cast<int>(len * w / 90.0f);
            for (int i = 0; i < n; ++i) {
                const float s = dice.Range(2.0f, 5.0f);
                Part(scene, t, "Puddle", MeshKind::Cylinder, Shapes::Rgb(70, 88, 50),
                     {b.center.x + dice.Range(-w * 0.5f + 2.0f, w * 0.5f - 2.0f), top + 0.02f,
                      dice.Range(-len * 0.5f, len * 0.5f)},
                     {s, 0.05f, s * 0.7f});
            }
            break;
        }
        case Terrain::Wall: {
            // Paving slabs.
            for (float z = -len * 0.5f + 2.0f; z < len * 0.5f; z += 4.0f)
                Part(scene, t, "Paving joint", MeshKind::Box, Shapes::Shade(base, 0.8f),
                     {b.center.x, top + 0.01f, z}, {w, 0.03f, 0.25f});
            break;
        }
        // Looks without a case here, stairs among them, get no more than the kerbs.
        default:
            break;
    }
}

// Stairs: level steps up the slope, each a block whose tread meets the slope at its middle.
void Steps(eng::Scene& scene, eng::GameObject& go, const Box& b, const Leveller& lv, float dz, float dy) {
    eng::Transform& t = go.transform();
    // Aims at steps half a unit high, within 3 to 40 steps: a rise of 6 gives 12 steps, a rise of
    // 0.4 still gives 3, and a rise of 30 stops at 40 steps of 0.75 each.
    const int n = std::clamp(static_cast<int>(std::lround(std::fabs(dy) / 0.5f)), 3, 40);
    const glm::vec4 tread = TrackDressing::GroundColor(Terrain::Stairs);
    for (int k = 0; k < n; ++k) {
        const float za = -dz * 0.5f + dz * static_cast<float>(k) / static_cast<float>(n);
        const float run = dz / static_cast<float>(n);
        // Tread height at the middle of step k, measured from the object's origin. With dz = 24,
        // dy = 6 and 12 steps, step 0 is centred at z = -11 with its tread at -2.75, which is the
        // slope's height there. The sign of dy carries through, so falling stairs work too.
        const float y = -dy * 0.5f + dy * (static_cast<float>(k) + 0.5f) / static_cast<float>(n);
        // Each block reaches 3 units further down than one rise, so no gap opens between a step
        // and its neighbour.
        const float h = std::fabs(dy) / static_cast<float>(n) + 3.0f;
        // Alternating shades keep the steps apart to the eye. Each block is also 0.02 longer than
        // its run, so neighbours overlap slightly and no seam shows.
        Shapes::Add(scene, t, "Step", MeshKind::Box, k % 2 ? tread : Shapes::Shade(tread, 0.9f),
                    lv.Local(glm::vec3(b.center.x, y - h * 0.5f, za + run * 0.5f)),
                    {b.size.x, h, run + 0.02f}, lv.inverse);
    }
    // The slab under the steps, for the sides.
    Part(scene, t, "Stair base", MeshKind::Box, Shapes::Shade(tread, 0.75f),
         {b.center.x, b.center.y - 0.6f, 0}, {b.size.x - 0.1f, b.size.y, b.size.z});
}

// A ramp: a level wedge rising along the slab's slope, with chevrons, on a base block.
void Ramp(eng::Scene& scene, eng::GameObject& go, const Box& b, const Leveller& lv, float dz, float dy) {
    eng::Transform& t = go.transform();
    const glm::vec4 c = TrackDressing::GroundColor(Terrain::Ramp);
    // The wedge is centred on the object's origin, from -|dy|/2 to |dy|/2 in height, and uses the
    // horizontal length dz, since it is level and not tilted like the slab.
    Shapes::Add(scene, t, "Ramp wedge", MeshKind::Wedge, c, lv.Local(glm::vec3(b.center.x, 0, 0)),
                {b.size.x, std::fabs(dy), dz}, lv.inverse);
    // Six units high, with its top exactly at the wedge's lower edge: for a rise of 4 the wedge
    // spans -2 to 2 and the base -8 to -2.
    Shapes::Add(scene, t, "Ramp base", MeshKind::Box, Shapes::Shade(c, 0.7f),
                lv.Local(glm::vec3(b.center.x, -std::fabs(dy) * 0.5f - 3.0f, 0)), {b.size.x, 6.0f, dz},
                lv.inverse);
    // Stripes across the slope (in the slab's tilted space they lie on the surface).
    for (int i = 0; i < 3; ++i) {
        // Places the stripes at -30%, 0 and 30% of the slab's length, so at -6, 0 and 6 on a slab
        // 20 long.
        const float z = b.size.z * (-0.3f + 0.3f * static_cast<float>(i));
        Part(scene, t, "Ramp stripe", MeshKind::Box, Shapes::Rgb(255, 235, 90),
             {b.center.x, b.top() + 0.03f, z}, {b.size.x - 2.0f, 0.05f, 1.2f});
    }
    // The edge strips are 0.8 wide and flush with the sides. The stripes above stop one unit short
    // of each side, so the two do not touch.
    for (float side : {-1.0f, 1.0f})
        Part(scene, t, "Ramp edge", MeshKind::Box, kWhite,
             {b.center.x + side * (b.size.x * 0.5f - 0.4f), b.top() + 0.2f, 0}, {0.8f, 0.45f, b.size.z});
}

// A cliff face: rock with level ledges of darker rock every few units of height, and boulders at its foot.
void CliffDetails(eng::Scene& scene, eng::GameObject& go, const Box& b, const Leveller& lv, float dz,
                  float dy) {
    eng::Transform& t = go.transform();
    // Besides skipping nearly flat cliffs, boulders included, this keeps dy away from zero for the
    // division below.
    if (std::fabs(dy) < 1.0f) return;
    const glm::vec4 ledge = Shapes::Shade(TrackDressing::GroundColor(Terrain::Cliff), 0.82f);
    for (float h = 2.5f; h < std::fabs(dy) - 0.5f; h += 3.0f) {
        // h is counted from the slab's near end, upwards on a rising cliff and downwards on a
        // falling one. For dy = 10 the ledges come at h = 2.5, 5.5 and 8.5, so at y = -2.5, 0.5
        // and 3.5.
        const float y = -dy * 0.5f + (dy > 0 ? h : -h);
        // The point of the slope line at that height: with dz = 4 and dy = 10, y = -2.5 lies at z
        // = -1. The ledge is then moved 0.3 towards the near end so that it juts out.
        const float z = y * dz / dy;
        Shapes::Add(scene, t, "Ledge", MeshKind::Box, ledge, lv.Local(glm::vec3(b.center.x, y, z - 0.3f)),
                    {b.size.x, 0.6f, 1.4f}, lv.inverse);
    }
    Dice dice(t.position());
    for (int i = 0; i < 5; ++i) {
        const float s = dice.Range(1.8f, 3.2f);
        // Boulders lie along the slab's near end, spread over its full width. They are placed
        // through the Leveller, so they sit upright however steep the face is.
        Shapes::Add(scene, t, "Boulder", MeshKind::Sphere,
                    Shapes::Shade(TrackDressing::GroundColor(Terrain::Cliff), dice.Range(0.85f, 1.05f)),
                    lv.Local(glm::vec3(b.center.x + dice.Range(-b.size.x * 0.5f, b.size.x * 0.5f), -dy * 0.5f,
                                       -dz * 0.5f - 0.5f)),
                    {s, s * 0.7f, s}, lv.inverse);
    }
}

void DressGround(eng::Scene& scene, TrackVisual& v, const std::vector<float>& lanes) {
    eng::GameObject& go = v.gameObject();
    eng::Transform& t = go.transform();
    const Box b{v.size, v.center};
    const int look = v.terrain;
    // The slope of the slab: its length along the track and its rise, from its tilt.
    const glm::vec3 along = t.localRotation() * glm::vec3(0, 0, 1);
    // The box length runs along the slope, so it is split into a level part and a rise. A slab 20
    // long whose direction is (0, 0.6, 0.8) has dz = 16 and dy = 12.
    const float dz = b.size.z * along.z, dy = b.size.z * along.y;
    const Leveller lv{glm::inverse(t.localRotation())};
    std::vector<float> laneX;
    // Lanes arrive in the parent's space. Subtracting the object's x makes them local, which holds
    // for slabs tilted only about the x axis: lanes -4, 0, 4 on an object at x = 1 become -5, -1,
    // 3.
    for (float x : lanes) laneX.push_back(x - t.localPosition().x);

    const bool chasmPart = NameHas(go, " floor") || NameHas(go, " side");
    // Below a rise of 0.1, ramps and stairs fall through and are drawn as plain slabs. A real ramp
    // returns here without a surface box or kerbs, because the wedge takes the slab's place.
    if (look == Terrain::Ramp && std::fabs(dy) > 0.1f) {
        Ramp(scene, go, b, lv, dz, dy);
        return;
    }
    if (look == Terrain::Stairs && std::fabs(dy) > 0.1f) {
        Steps(scene, go, b, lv, dz, dy);
        // For stairs this adds the tall kerbs alone, as GroundDetails has no case for them. No
        // surface box is made either: it would cut through the steps.
        GroundDetails(scene, go, b, look, laneX, true);
        return;
    }
    const glm::vec4 c =
        chasmPart ? Shapes::Shade(TrackDressing::GroundColor(look), 0.8f) : TrackDressing::GroundColor(look);
    Part(scene, t, "Surface", MeshKind::Box, c, b.center, b.size);
    // Cliffs keep the plain surface box under their ledges and return before kerbs are added.
    if (look == Terrain::Cliff) {
        CliffDetails(scene, go, b, lv, dz, dy);
        return;
    }
    // Ledges start 3 below the top and repeat every 4 while more than 1 above the bottom, so a
    // wall 12 high gets two. Each is 1.2 deeper than the wall, which leaves 0.6 standing out on
    // either face.
    if (NameHas(go, " side")) {
        // A gorge wall: ledges standing out of both faces.
        for (float y = b.top() - 3.0f; y > b.bottom() + 1.0f; y -= 4.0f)
            Part(scene, t, "Ledge", MeshKind::Box, Shapes::Shade(c, 0.8f), {b.center.x, y, b.center.z},
                 {b.size.x, 0.6f, b.size.z + 1.2f});
    }
    // Floors and sides of a chasm get no kerbs or lane details.
    if (chasmPart) return;
    GroundDetails(scene, go, b, look, laneX, true);
}

// Water: a translucent surface over a lake bed, with a light rim where it meets the shores and a few
// glints. Lakes reach kLakeHalfWidth to each side, the sea past the fog.
void DressWater(eng::Scene& scene, TrackVisual& v) {
    eng::Transform& t = v.gameObject().transform();
    const Box b{v.size, v.center};
    // Looks other than lake and sea yield 0 here, so such water falls back to its own box width.
    const float half = std::max(TrackDressing::WaterHalfWidth(v.terrain), b.size.x * 0.5f);
    const bool sea = v.terrain == Terrain::Sea;
    const float len = b.size.z, top = b.top();
    const float bed = sea ? 3.0f : 1.6f;
    // A look that is not water borrows the lake's colour. The alpha is set afterwards because
    // GroundColor returns opaque colours.
    glm::vec4 water = TrackDressing::GroundColor(Terrain::IsWater(v.terrain) ? v.terrain : Terrain::Lake);
    water.a = 0.72f;
    // The bed is 4 thick and its centre lies 2 below its own top, so the visible depth equals
    // `bed`: 1.6 for a lake, 3 for the sea.
    Part(scene, t, "Lake bed", MeshKind::Box, sea ? Shapes::Rgb(30, 90, 150) : Shapes::Rgb(70, 150, 170),
         {0, top - bed - 2.0f, 0}, {half * 2.0f, 4.0f, len});
    Part(scene, t, "Water", MeshKind::Box, water, {0, top - 0.3f, 0}, {half * 2.0f, 0.6f, len})
        .receivesBlobShadow = true;
    // Foam strips are 1.4 wide and centred 0.7 inside the edge, so they end at the water's rim.
    // Both near and far shores get one; the long sides get one only on lakes, as the sea's sides
    // lie beyond the fog.
    for (float side : {-1.0f, 1.0f}) {
        Part(scene, t, "Shore foam", MeshKind::Box, kFoam, {0, top + 0.02f, side * (len * 0.5f - 0.7f)},
             {half * 2.0f, 0.06f, 1.4f});
        if (!sea)
            Part(scene, t, "Shore foam", MeshKind::Box, kFoam, {side * (half - 0.7f), top + 0.02f, 0},
                 {1.4f, 0.06f, len});
    }
    Dice dice(t.position());
    // One glint per 6 units of length. They stay within 40 units of the centre line, so on the far
    // wider sea they are not scattered where they would hardly be noticed.
    const int glints = static_cast<int>(len / 6.0f);
    for (int i = 0; i < glints; ++i)
        Part(scene, t, "Glint", MeshKind::Box, Shapes::Rgb(175, 220, 255),
             {dice.Range(-std::min(half, 40.0f), std::min(half, 40.0f)), top + 0.03f,
              dice.Range(-len * 0.45f, len * 0.45f)},
             {dice.Range(1.5f, 3.5f), 0.04f, 0.3f});
}

// The block a helicopter climbs over, reaching past the track on both sides, with battlements.
void DressWall(eng::Scene& scene, TrackVisual& v) {
    eng::Transform& t = v.gameObject().transform();
    const Box b{v.size, v.center};
    // The wall is 45 units wider than the box on each side, so the track does not appear to lead
    // around it.
    const float w = b.size.x + 90.0f, h = b.size.y, d = b.size.z;
    const glm::vec4 stone = Shapes::Rgb(196, 170, 140);
    Part(scene, t, "Wall", MeshKind::Box, stone, {b.center.x, b.center.y, b.center.z}, {w, h, d});
    // Stone courses every 3 units, strictly below the top: a wall 10 high has them at 3, 6 and 9.
    // They lie against the -z face only.
    for (int i = 1; i * 3.0f < h; ++i)
        Part(scene, t, "Course", MeshKind::Box, Shapes::Shade(stone, 0.82f),
             {b.center.x, b.bottom() + static_cast<float>(i) * 3.0f, b.center.z - d * 0.5f - 0.05f},
             {w, 0.3f, 0.1f});
    // Merlons are 2 wide and repeat every 4, leaving gaps of 2; the first is flush with the wall's
    // end.
    for (float x = -w * 0.5f + 1.0f; x < w * 0.5f; x += 4.0f)
        Part(scene, t, "Merlon", MeshKind::Box, Shapes::Shade(stone, 0.92f),
             {b.center.x + x, b.top() + 0.75f, b.center.z}, {2.0f, 1.5f, d});
    // Only as wide as the box itself, so it marks the track's part of the longer wall. Its offset
    // of 0.06 against the courses' 0.05 puts it in front where the two overlap.
    Part(scene, t, "Wall stripe", MeshKind::Box, kRed,
         {b.center.x, b.top() - 1.0f, b.center.z - d * 0.5f - 0.06f}, {b.size.x, 0.8f, 0.1f});
}

void DressRock(eng::Scene& scene, TrackVisual& v, bool piece) {
    eng::Transform& t = v.gameObject().transform();
    Dice dice(t.position());
    const glm::vec4 c = Shapes::Rgb(128, 116, 108);
    // Pieces take a random shade and a turn of up to 8 degrees from their own position, so
    // neighbours differ. The intact rock has fixed angles and a shell slightly larger than its
    // box, while a piece is 0.9 of its own box.
    if (piece) {
        // Inside the intact rock's shell; seen once the rock breaks.
        Shapes::AddTurned(scene, t, "Fragment", MeshKind::Box, Shapes::Shade(c, dice.Range(0.9f, 1.15f)),
                          v.center, v.size * 0.9f,
                          {dice.Range(-8.0f, 8.0f), dice.Range(-8.0f, 8.0f), dice.Range(-8.0f, 8.0f)});
        return;
    }
    Shapes::AddTurned(scene, t, "Boulder", MeshKind::Box, c, v.center, v.size * 1.04f, {0, 6.0f, 4.0f});
    Part(scene, t, "Boulder top", MeshKind::Sphere, Shapes::Shade(c, 1.1f),
         v.center + glm::vec3(0.3f, v.size.y * 0.3f, 0),
         {v.size.x * 0.85f, v.size.y * 0.7f, v.size.z * 1.1f});
    Shapes::AddTurned(scene, t, "Boulder side", MeshKind::Box, Shapes::Shade(c, 0.9f),
                      v.center + glm::vec3(-v.size.x * 0.42f, -v.size.y * 0.25f, -0.2f), v.size * 0.5f,
                      {10.0f, 30.0f, 0});
}

void DressBalloon(eng::Scene& scene, TrackVisual& v) {
    eng::GameObject& go = v.gameObject();
    eng::Transform& t = go.transform();
    const glm::vec4 colors[] = {Shapes::Rgb(255, 70, 110), Shapes::Rgb(255, 200, 40),
                                Shapes::Rgb(80, 200, 255), Shapes::Rgb(150, 110, 255)};
    // The empty check comes first because back() on an empty string is undefined.
    const char last = go.name().empty() ? '0' : go.name().back();
    // The colour follows the last digit of the name: 6 gives index 2, the blue. A name ending in
    // anything else takes the first colour.
    const glm::vec4 c = colors[(last >= '0' && last <= '9' ? last - '0' : 0) % 4];
    const glm::vec3 s = v.size;
    Part(scene, t, "Balloon", MeshKind::Sphere, c, v.center + glm::vec3(0, 0.3f, 0), {s.x, s.y * 0.85f, s.z});
    // Shade 1.6 goes 60% of the way to white. The highlight sits up and towards -z, the side from
    // which the track approaches.
    Part(scene, t, "Shine", MeshKind::Sphere, Shapes::Shade(c, 1.6f),
         v.center + glm::vec3(-s.x * 0.22f, s.y * 0.3f, -s.z * 0.3f), {s.x * 0.25f, s.y * 0.22f, s.z * 0.2f});
    Shapes::AddTurned(scene, t, "Knot", MeshKind::Cone, Shapes::Shade(c, 0.8f),
                      v.center + glm::vec3(0, -s.y * 0.45f, 0), {0.5f, 0.45f, 0.5f}, {180.0f, 0, 0});
    // The string is 2.2 long and centred 1.1 below the knot's centre, so its upper end meets the
    // knot.
    Part(scene, t, "String", MeshKind::Cylinder, Shapes::Rgb(240, 240, 240),
         v.center + glm::vec3(0, -s.y * 0.45f - 1.1f, 0), {0.06f, 2.2f, 0.06f});
}

void DressHurdle(eng::Scene& scene, TrackVisual& v) {
    eng::Transform& t = v.gameObject().transform();
    const glm::vec3 s = v.size;
    // Unlike the balloon or the rock, the hurdle is measured from the object's origin and ignores
    // the box centre: the posts start at y = 0.
    for (float side : {-1.0f, 1.0f})
        Part(scene, t, "Post", MeshKind::Box, Shapes::Rgb(90, 90, 100),
             {side * (s.x * 0.5f - 0.2f), s.y * 0.5f + 0.1f, 0}, {0.3f, s.y + 0.2f, 0.3f});
    // An odd count makes both ends red. On a hurdle 10 wide the segments are 2 wide, centred at
    // -4, -2, 0, 2 and 4, and their upper edge is at the box height.
    const int n = 5;
    for (int i = 0; i < n; ++i) {
        const float w = s.x / static_cast<float>(n);
        Part(scene, t, "Bar", MeshKind::Box, i % 2 ? kWhite : kRed,
             {-s.x * 0.5f + w * (static_cast<float>(i) + 0.5f), s.y * 0.85f, 0}, {w, s.y * 0.3f, s.z * 0.4f});
    }
}

// The finish arch: two pillars, a chequered banner high enough for the race camera to pass under, flags,
// and a chequered line across the road.
void DressGate(eng::Scene& scene, TrackVisual& v) {
    eng::Transform& t = v.gameObject().transform();
    const glm::vec3 s = v.size;
    // The pillars are 1.6 times the box height, which lifts the banner above the box.
    const float half = s.x * 0.5f, h = s.y * 1.6f;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (half + 0.6f);
        Part(scene, t, "Pillar", MeshKind::Box, kRed, {x, h * 0.5f, 0}, {1.6f, h, 1.6f});
        Part(scene, t, "Pillar cap", MeshKind::Box, kWhite, {x, h + 0.2f, 0}, {2.0f, 0.4f, 2.0f});
        Part(scene, t, "Flag pole", MeshKind::Cylinder, kWhite, {x, h + 1.6f, 0}, {0.15f, 2.6f, 0.15f});
        Part(scene, t, "Flag", MeshKind::Box, Shapes::Rgb(255, 210, 40), {x + side * 0.8f, h + 2.3f, 0},
             {1.5f, 1.0f, 0.08f});
    }
    const int cols = std::max(8, static_cast<int>(s.x / 2.0f));
    // The banner is 2.4 wider than the box so that it runs onto both pillars. For a box 20 wide
    // this gives 10 columns of 2.24; narrow gates keep at least 8.
    const float cw = (s.x + 2.4f) / static_cast<float>(cols);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < cols; ++c)
            Part(scene, t, "Chequer", MeshKind::Box, (r + c) % 2 ? Shapes::Rgb(30, 30, 34) : kWhite,
                 {-half - 1.2f + cw * (static_cast<float>(c) + 0.5f), h - 0.5f - 1.0f * static_cast<float>(r),
                  0},
                 {cw, 1.0f, 0.6f});
    const int lineCols = std::max(8, static_cast<int>(s.x / 2.0f));
    // The line on the road covers just the box width. Its tiles are squares of side lw, in two
    // rows centred at -lw/2 and lw/2, so the line straddles the object's origin.
    const float lw = s.x / static_cast<float>(lineCols);
    for (int c = 0; c < lineCols; ++c)
        for (int r = 0; r < 2; ++r)
            Part(scene, t, "Line", MeshKind::Box, (r + c) % 2 ? Shapes::Rgb(30, 30, 34) : kWhite,
                 {-half + lw * (static_cast<float>(c) + 0.5f), 0.03f,
                  -lw + lw * static_cast<float>(r) + lw * 0.5f},
                 {lw, 0.05f, lw});
}

void DressTree(eng::Scene& scene, TrackVisual& v) {
    eng::Transform& t = v.gameObject().transform();
    Dice dice(t.position());
    const float h = v.size.y, w = v.size.x;
    const glm::vec4 greens[] = {Shapes::Rgb(60, 150, 70), Shapes::Rgb(80, 170, 60), Shapes::Rgb(40, 130, 80)};
    // Next() stays below 1, so the product stays below 3 and the index is 0 to 2; the remainder is
    // a second bound. This is the first draw and the species the second, so swapping them would
    // change existing trees.
    const glm::vec4 leaf = greens[static_cast<int>(dice.Next() * 3.0f) % 3];
    const glm::vec4 bark = Shapes::Rgb(120, 82, 52);
    auto add = [&](const char* name, MeshKind k, const glm::vec4& c, glm::vec3 p, glm::vec3 s) {
        Part(scene, t, name, k, c, p, s).receivesBlobShadow = false;
    };
    if (dice.Next() < 0.5f) {
        // A fir.
        add("Trunk", MeshKind::Cylinder, bark, {0, h * 0.15f, 0}, {w * 0.18f, h * 0.3f, w * 0.18f});
        add("Crown", MeshKind::Cone, leaf, {0, h * 0.6f, 0}, {w * 1.1f, h * 0.85f, w * 1.1f});
    } else {
        // A round broadleaf.
        add("Trunk", MeshKind::Cylinder, bark, {0, h * 0.22f, 0}, {w * 0.2f, h * 0.45f, w * 0.2f});
        // The crown starts below the trunk's end so that no gap shows: for h = 10 the trunk ends
        // near 4.5 and the crown spans 3 to 10.
        add("Crown", MeshKind::Sphere, Shapes::Shade(leaf, 1.08f), {0, h * 0.65f, 0},
            {w * 1.3f, h * 0.7f, w * 1.3f});
    }
}

void DressHill(eng::Scene& scene, TrackVisual& v) {
    eng::Transform& t = v.gameObject().transform();
    Dice dice(t.position());
    const glm::vec4 c = Shapes::Shade(Shapes::Rgb(110, 185, 90), dice.Range(0.85f, 1.05f));
    // A dome: a sphere half sunk into the ground, its top at the box's top.
    const glm::vec3 s = v.size;
    // Centred on the box's bottom with twice its height: a box from 0 to 8 gives a sphere from -8
    // to 8, of which the upper half shows.
    Part(scene, t, "Hill", MeshKind::Sphere, c, {0, v.center.y - s.y * 0.5f, 0}, {s.x, s.y * 2.0f, s.z})
        .receivesBlobShadow = false;
    Part(scene, t, "Hill knoll", MeshKind::Sphere, Shapes::Shade(c, 1.08f),
         {s.x * 0.2f, v.center.y - s.y * 0.5f, s.z * 0.15f}, {s.x * 0.6f, s.y * 1.5f, s.z * 0.5f})
        .receivesBlobShadow = false;
}

}  // namespace

glm::vec4 TrackDressing::GroundColor(int terrain) {
    switch (terrain) {
        case Terrain::Road:
            return Shapes::Rgb(98, 104, 122);
        case Terrain::Stairs:
            return Shapes::Rgb(222, 204, 168);
        case Terrain::Dirt:
            return Shapes::Rgb(204, 146, 88);
        case Terrain::Lake:
            return Shapes::Rgb(60, 165, 240);
        case Terrain::Meadow:
            return Shapes::Rgb(150, 214, 92);
        case Terrain::Chasm:
            return Shapes::Rgb(128, 110, 102);
        case Terrain::Cliff:
            return Shapes::Rgb(176, 142, 112);
        case Terrain::Ramp:
            return Shapes::Rgb(255, 150, 40);
        case Terrain::Stones:
            return Shapes::Rgb(150, 140, 124);
        case Terrain::Trail:
            return Shapes::Rgb(118, 192, 82);
        case Terrain::Wall:
            return Shapes::Rgb(176, 172, 182);
        case Terrain::Snow:
            return Shapes::Rgb(236, 244, 255);
        case Terrain::Sea:
            return Shapes::Rgb(30, 120, 220);
        case Terrain::Swamp:
            return Shapes::Rgb(112, 124, 62);
        // An unknown look gives a neutral grey, so callers need not check the value first.
        default:
            return Shapes::Rgb(200, 200, 200);
    }
}

glm::vec4 TrackDressing::LandColor(int terrain) {
    switch (terrain) {
        case Terrain::Snow:
            return Shapes::Rgb(248, 250, 255);
        // The same values as the cliff in GroundColor, so track and land match there; changing one
        // without the other makes them differ.
        case Terrain::Cliff:
            return Shapes::Rgb(176, 142, 112);
        case Terrain::Chasm:
            return Shapes::Rgb(120, 104, 98);
        case Terrain::Swamp:
            return Shapes::Rgb(92, 124, 64);
        case Terrain::Meadow:
            return Shapes::Rgb(112, 196, 80);
        default:
            return Shapes::Rgb(100, 186, 84);
    }
}

float TrackDressing::WaterHalfWidth(int terrain) {
    if (terrain == Terrain::Lake) return kLakeHalfWidth;
    if (terrain == Terrain::Sea) return kSeaHalfWidth;
    // DressWater takes the larger of this and half the box width, so 0 means "use the box".
    return 0.0f;
}

// Only ground uses laneX. There is no default case, so a kind added to the enum gets no shapes
// until it is listed here.
void TrackDressing::Dress(eng::Scene& scene, TrackVisual& visual, const std::vector<float>& laneX) {
    switch (visual.kind) {
        case Kind::Ground:
            DressGround(scene, visual, laneX);
            break;
        case Kind::Water:
            DressWater(scene, visual);
            break;
        case Kind::Wall:
            DressWall(scene, visual);
            break;
        case Kind::Rock:
            DressRock(scene, visual, false);
            break;
        case Kind::RockPiece:
            DressRock(scene, visual, true);
            break;
        case Kind::Balloon:
            DressBalloon(scene, visual);
            break;
        case Kind::Hurdle:
            DressHurdle(scene, visual);
            break;
        case Kind::Gate:
            DressGate(scene, visual);
            break;
        case Kind::Tree:
            DressTree(scene, visual);
            break;
        case Kind::Hill:
            DressHill(scene, visual);
            break;
    }
}

void TrackDressing::DressTrack(eng::Scene& scene, eng::GameObject& levelRoot, const TrackProfile& profile) {
    const auto& lanes = profile.level().lanes;
    // Copied into a float vector because that is the type Dress takes; the one copy serves all the
    // objects.
    const std::vector<float> laneX(lanes.begin(), lanes.end());
    for (TrackVisual* v : levelRoot.GetComponentsInChildren<TrackVisual>(true)) Dress(scene, *v, laneX);
    Landscape::Build(scene, levelRoot, profile);
}

void TrackDressing::DressScenery(eng::Scene& scene, eng::GameObject& sceneryRoot) {
    // No lanes are passed, so ground found here would have kerbs but no marks that follow lanes.
    for (TrackVisual* v : sceneryRoot.GetComponentsInChildren<TrackVisual>(true)) Dress(scene, *v);
}

}  // namespace sb
