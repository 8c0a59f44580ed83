/*
 * Turns the level's sections into a list of bands along z, each with its heights, water width and
 * colour, and builds the land from that list. A first pass over the bands adds sloped fields,
 * cliff ledges and lake shores; a second compares each band with the next and adds an upright bank
 * where they step. The same bands are copied into the SceneryGround component, so the scenery's
 * ground and the visible boxes come from one source. Bands must stay in track order, because the
 * second pass takes neighbours in the list for neighbours on the ground.
 */
#include "game/content/track/Landscape.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/content/art/Shapes.h"
#include "game/content/art/TrackDressing.h"
#include "game/content/track/SceneryGround.h"
#include "game/content/track/TrackProfile.h"
#include "game/core/Terrain.h"
#include "game/core/TrackLayers.h"

namespace sb {

namespace {

constexpr float kBeforeStart = 400.0f;  // land behind the start line
constexpr float kAfterEnd = 600.0f;     // land past the run-out, where the finish cameras look
constexpr float kChasmRim = 6.0f;       // as the track builder makes it

// Pairs the band that SceneryGround receives with what only the box building needs.
struct LandBand {
    SceneryGround::Band band;
    glm::vec4 color;
    bool rock = false;    // a gorge or cliff: its banks are rock
    bool across = false;  // no track there: the land spans the track's width too
};

const glm::vec4 kEarth = Shapes::Rgb(170, 120, 78);
const glm::vec4 kSand = Shapes::Rgb(226, 204, 150);
const glm::vec4 kGorge = Shapes::Rgb(118, 100, 94);

// Lists the bands from behind the start to past the run-out; a chasm gives two bands, other
// sections one. The first and last sections also set the land beyond the track's ends, so the
// level must hold at least one section.
std::vector<LandBand> Bands(const TrackProfile& profile) {
    const LevelFile& level = profile.level();
    const int n = static_cast<int>(level.sections.size());
    const float below = TrackDressing::kLandBelowTrack;
    std::vector<LandBand> out;
    // Takes heights of the track and lowers them to the land's level here, so callers must not
    // subtract the offset themselves. A water half width of 0 means dry land.
    auto add = [&](float z0, float z1, float y0, float y1, int look, float water = 0.0f, bool rock = false) {
        out.push_back({{z0, z1, y0 - below, y1 - below, water}, TrackDressing::LandColor(look), rock});
    };
    const LevelSection& first = level.sections.front();
    add(-kBeforeStart, 0.0f, first.startHeight, first.startHeight, first.terrain);
    out.back().across = true;
    for (int i = 0; i < n; ++i) {
        const LevelSection& s = level.sections[static_cast<size_t>(i)];
        const float z0 = profile.SectionStart(i), z1 = profile.SectionEnd(i);
        if (Terrain::IsWater(s.topography)) {
            // The water reaches at least 2 units past the track's edge, the same margin Build uses
            // for the track's ground. With a track from -15 to 15 that is 17, however narrow the
            // lake's own width is.
            const float half = std::max(
                TrackDressing::WaterHalfWidth(Terrain::IsWater(s.terrain) ? s.terrain : s.topography),
                (profile.MaxX() - profile.MinX()) * 0.5f + 2.0f);
            // The land beyond the water is coloured as meadow, since the section's terrain may
            // itself be water.
            add(z0, z1, s.startHeight, s.endHeight, Terrain::Meadow, half);
        } else if (s.topography == Terrain::Chasm) {
            // The rim stays at the track's height and the floor drops at once by the depth. With a
            // start of 0 and a depth of 40 the bands lie 40 apart, and Build closes that step with
            // a rock bank.
            add(z0, z0 + kChasmRim, s.startHeight, s.startHeight, s.terrain, 0.0f, true);
            add(z0 + kChasmRim, z1, s.startHeight - s.depth, s.startHeight - s.depth, Terrain::Chasm, 0.0f,
                true);
            // Only the floor takes the gorge colour; the rim pushed before it keeps the colour of
            // its terrain.
            out.back().color = kGorge;
        } else if (s.topography == Terrain::Ramp) {
            // The ramp stands on flat land; the land drops where the ramp ends.
            add(z0, z1, s.startHeight, s.startHeight, s.terrain);
        } else {
            // One straight slope from start to end, so stairs become an even rise beside the
            // track. Only a cliff is marked as rock here.
            add(z0, z1, s.startHeight, s.endHeight, s.terrain, 0.0f, s.topography == Terrain::Cliff);
        }
    }
    const LevelSection& last = level.sections.back();
    // The run-out still has track on it, so its land lies at the sides only; the band after it
    // spans the full width.
    add(profile.FinishZ(), profile.EndZ(), last.endHeight, last.endHeight, last.terrain);
    add(profile.EndZ(), profile.EndZ() + kAfterEnd, last.endHeight, last.endHeight, last.terrain);
    out.back().across = true;
    return out;
}

// A box whose top runs from (z0, y0) to (z1, y1) across x0..x1, `thickness` deep under that line.
void Field(eng::Scene& scene, eng::Transform& parent, const glm::vec4& color, float x0, float x1, float z0,
           float y0, float z1, float y1, float thickness) {
    // The box is as long as the slope, not as its run along z: a run of 4 with a rise of 3 needs a
    // length of 5. The angle is negated because a positive turn about x would lower the far end.
    const float dz = z1 - z0, dy = y1 - y0, len = std::hypot(dz, dy);
    const glm::quat tilt = glm::angleAxis(-std::atan2(dy, dz), glm::vec3(1.0f, 0.0f, 0.0f));
    // This is the middle of the top face. The box's centre lies half the thickness below it along
    // the tilted axis, which keeps the top face on the line from start to end.
    const glm::vec3 top((x0 + x1) * 0.5f, (y0 + y1) * 0.5f, (z0 + z1) * 0.5f);
    eng::MeshRenderer& r =
        Shapes::Add(scene, parent, "Field", eng::MeshKind::Box, color,
                    top + tilt * glm::vec3(0.0f, -thickness * 0.5f, 0.0f), {x1 - x0, thickness, len}, tilt);
    r.receivesBlobShadow = false;
}

// An upright face across x0..x1 at z, from y0 up to y1, standing on the side `towards` (+1 or -1) of z.
// Rock banks get darker ledges every few units, like the cliffs.
void Bank(eng::Scene& scene, eng::Transform& parent, const glm::vec4& color, float x0, float x1, float z,
          float y0, float y1, float towards, bool ledges = false) {
    // A step this low gets no face, and this also drops calls where y1 lies below y0.
    if (y1 - y0 < 0.3f) return;
    Shapes::Add(scene, parent, "Bank", eng::MeshKind::Box, color,
                {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, z + towards * 0.2f}, {x1 - x0, y1 - y0, 0.4f})
        .receivesBlobShadow = false;
    if (!ledges) return;
    // Ledges start 3 below the top, repeat every 4 and stop more than 1 above the foot. A face
    // from 0 to 12 gets them at 9 and 5.
    for (float y = y1 - 3.0f; y > y0 + 1.0f; y -= 4.0f)
        Shapes::Add(scene, parent, "Ledge", eng::MeshKind::Box, Shapes::Shade(color, 0.8f),
                    {(x0 + x1) * 0.5f, y, z + towards * 0.6f}, {x1 - x0, 0.6f, 0.9f})
            .receivesBlobShadow = false;
}

}  // namespace

SceneryGround& Landscape::Build(eng::Scene& scene, eng::GameObject& levelRoot, const TrackProfile& profile) {
    eng::GameObject& root = scene.CreateObject("Landscape", &levelRoot.transform());
    root.setLayer(TrackLayers::Scenery);
    eng::Transform& t = root.transform();
    const float cx = (profile.MaxX() + profile.MinX()) * 0.5f;
    const float trackHalf = (profile.MaxX() - profile.MinX()) * 0.5f + 2.0f;  // as wide as the track's ground
    const float landHalf = TrackDressing::kLandHalfWidth;

    std::vector<LandBand> bands = Bands(profile);
    // Starting at 0 keeps the base at -10 or lower even when all the land lies higher.
    float lowest = 0;
    for (const LandBand& b : bands) lowest = std::min({lowest, b.band.y0, b.band.y1});
    const float base = lowest - 10.0f;

    auto& ground = root.AddComponent<SceneryGround>();
    ground.centerX = cx;
    for (const LandBand& lb : bands) {
        const auto& b = lb.band;
        // Added before the width test below, so water that leaves no room for fields still reaches
        // SceneryGround.
        ground.bands.push_back(b);
        // The fields begin at the track's edge or at the water's edge, whichever lies farther out.
        // Water as wide as the land leaves nothing to build, so the band gets no fields and no
        // shores.
        const float inner = std::max(trackHalf, b.waterHalfWidth);
        if (inner >= landHalf) continue;
        // Measured from the higher end, so the box reaches below the common base. Land rising from
        // 0 to 20 over a base of -10 is 31 thick.
        const float thickness = std::max(b.y0, b.y1) - base + 1.0f;
        if (lb.across) {
            Field(scene, t, lb.color, cx - landHalf, cx + landHalf, b.z0, b.y0, b.z1, b.y1, thickness);
            continue;
        }
        // On the left side the outer edge has the smaller x, so the two are sorted; Field would
        // otherwise get a negative width.
        for (float side : {-1.0f, 1.0f}) {
            const float a = cx + side * inner, c = cx + side * landHalf;
            Field(scene, t, lb.color, std::min(a, c), std::max(a, c), b.z0, b.y0, b.z1, b.y1, thickness);
        }
        // Only cliffs pass this test, as both bands of a chasm are flat. It also keeps the
        // division by dy below away from zero.
        if (lb.rock && std::fabs(b.y1 - b.y0) > 3.0f) {
            // Ledges across a cliff's face, as on the track's part of it.
            const float dy = b.y1 - b.y0, dz = b.z1 - b.z0;
            // Heights are counted from the band's start, upwards or downwards, and z is found by
            // following the slope back. On a cliff from 0 to 20 over z 100 to 110, the first ledge
            // at height 2.5 sits at z 101.25, less the 0.3 that brings it forward.
            for (float h = 2.5f; h < std::fabs(dy) - 0.5f; h += 3.0f) {
                const float y = b.y0 + (dy > 0 ? h : -h);
                const float z = b.z0 + (y - b.y0) * dz / dy;
                for (float side : {-1.0f, 1.0f}) {
                    const float a = cx + side * inner, c = cx + side * landHalf;
                    Shapes::Add(scene, t, "Ledge", eng::MeshKind::Box, Shapes::Shade(lb.color, 0.82f),
                                {(a + c) * 0.5f, y, z - 0.3f}, {std::fabs(c - a), 0.6f, 1.4f})
                        .receivesBlobShadow = false;
                }
            }
        }
        if (b.waterHalfWidth > trackHalf) {
            // The lake's side shores.
            const float water = b.y0 - 3.0f;
            for (float side : {-1.0f, 1.0f}) {
                // Moved inwards by half the box's width of 0.4, so its outer face meets the inner
                // edge of the field.
                const float x = cx + side * (b.waterHalfWidth - 0.2f);
                Shapes::Add(scene, t, "Shore", eng::MeshKind::Box, kSand,
                            {x, (water + b.y0 - 0.05f) * 0.5f, (b.z0 + b.z1) * 0.5f},
                            {0.4f, b.y0 - 0.05f - water, b.z1 - b.z0})
                    .receivesBlobShadow = false;
            }
        }
    }

    // Banks where the land steps between bands: rock in gorges, sand at water, earth elsewhere. They face
    // the lower side, beside the track (the track's own ground shows its edge on the track).
    for (size_t i = 0; i + 1 < bands.size(); ++i) {
        const auto& a = bands[i].band;
        const auto& b = bands[i + 1].band;
        // The step is placed at the end of the first band, which relies on the next band starting
        // there.
        const float z = a.z1;
        const bool waterA = a.waterHalfWidth > 0, waterB = b.waterHalfWidth > 0;
        // Water meets dry land here. Two water bands in a row go on to the plain height comparison
        // below.
        if (waterA != waterB) {
            const auto& dry = waterA ? b : a;
            const auto& wet = waterA ? a : b;
            // The dry band's height at the shared edge: its start when the water comes first, its
            // end when the water follows.
            const float shore = waterA ? dry.y0 : dry.y1;
            const float towards = waterA ? -1.0f : 1.0f;
            // The bank is only as wide as the water, and water wider than the land is cut to the
            // land's width.
            const float half = std::min(wet.waterHalfWidth, landHalf);
            for (float side : {-1.0f, 1.0f}) {
                const float x0 = cx + side * trackHalf, x1 = cx + side * half;
                Bank(scene, t, kSand, std::min(x0, x1), std::max(x0, x1), z, shore - 4.0f, shore - 0.05f,
                     towards);
            }
            continue;
        }
        const float ya = a.y1, yb = b.y0;
        if (std::fabs(ya - yb) < 0.5f) continue;
        const bool rock = bands[i].rock || bands[i + 1].rock;
        const float lo = std::min(ya, yb), hi = std::max(ya, yb);
        // When the land drops along z the bank stands on the far side of the step, otherwise on
        // the near side, so it is always on the lower land. A drop from 0 to -40 gives a face from
        // -41 to -0.05; the small gap keeps its top under the field's surface.
        const float towards = ya > yb ? 1.0f : -1.0f;
        for (float side : {-1.0f, 1.0f}) {
            const float x0 = cx + side * trackHalf, x1 = cx + side * landHalf;
            Bank(scene, t, rock ? kGorge : kEarth, std::min(x0, x1), std::max(x0, x1), z, lo - 1.0f,
                 hi - 0.05f, towards, rock);
        }
    }
    return ground;
}

}  // namespace sb
