#include "game/content/track/TrackBuilder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/path/WaypointPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "game/content/track/TrackVisual.h"
#include "game/core/Const.h"
#include "game/core/LevelManager.h"
#include "game/core/PathManagerInLevel.h"
#include "game/core/Point2.h"
#include "game/core/SetPathFly.h"
#include "game/core/SlopePathManager.h"
#include "game/core/Terrain.h"
#include "game/core/TrackLayers.h"
#include "game/core/ZoneNames.h"

namespace sb {

namespace {

using Kind = TrackVisual::Kind;

// Sizes of the track's pieces, in units.
constexpr float kGroundThickness = 6.0f;
constexpr float kWaterThickness = 4.0f;
constexpr float kZoneDepth = 3.0f;      // along z
constexpr float kZoneBelow = 3.0f;      // below the surface (catches canoes on the water)
constexpr float kZoneAbove = 8.0f;      // above the surface (catches jumps)
constexpr float kLineZoneAbove = 2.5f;  // landing zones: a glide or fall ends close to the ground
constexpr float kChasmRim = 6.0f;       // ground at a chasm's edge where the racers stop
constexpr float kWallThickness = 4.0f;
constexpr float kWallApproach = 6.0f;     // start of the wall zone after the wall section's start
constexpr float kHeliZoneHeight = 60.0f;  // "WallHelicopter" zones catch bots flying at any height
constexpr float kLandingAfterHeli = 100.0f;
constexpr float kLakePointBeforeShore = 2.0f;  // under kZoneDepth: the next section's zone reaches it
constexpr float kWin2Before = 15.0f;

std::string SectionRef(int i) { return "sections[" + std::to_string(i) + "]"; }

// A box lying along the track from (z0, y0) to (z1, y1), `below` under and `above` over that line.
struct Slab {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 size;
    glm::vec3 center;
};

Slab SlabAlong(float x, float width, float z0, float y0, float z1, float y1, float below, float above) {
    float dz = z1 - z0, dy = y1 - y0;
    float len = std::hypot(dz, dy);
    Slab s;
    s.position = glm::vec3(x, (y0 + y1) * 0.5f, (z0 + z1) * 0.5f);
    s.rotation = glm::angleAxis(-std::atan2(dy, dz), glm::vec3(1.0f, 0.0f, 0.0f));
    s.size = glm::vec3(width, below + above, len);
    s.center = glm::vec3(0.0f, (above - below) * 0.5f, 0.0f);
    return s;
}

// Builds one level's track objects; lives for one BuildTrack call.
class TrackScene {
public:
    TrackScene(const LevelFile& level, const TrackProfile& profile, const TrackHooks& hooks,
               eng::Scene& scene, eng::Transform* parent)
        : level_(level), profile_(profile), hooks_(hooks), scene_(scene) {
        root_ = &scene.CreateObject("Level " + std::to_string(level.number), parent);
        ground_ = &Group("Ground");
        zones_ = &Group("Zones");
        obstacles_ = &Group("Obstacles");
        markers_ = &Group("Markers");
        markers_->AddComponent<LevelManager>();
        width_ = profile.MaxX() - profile.MinX() + 4.0f;
        centerX_ = (profile.MaxX() + profile.MinX()) * 0.5f;
    }

    eng::GameObject& Build() {
        const int n = static_cast<int>(level_.sections.size());
        for (int i = 0; i < n; ++i) {
            BuildGround(i);
            BuildZones(i);
            BuildObstacles(i);
        }
        BuildFinish();
        BuildMarkers();
        return *root_;
    }

private:
    const LevelSection& Sec(int i) const { return level_.sections[static_cast<size_t>(i)]; }
    bool HasPrev(int i) const { return i > 0; }
    bool HasNext(int i) const { return i + 1 < static_cast<int>(level_.sections.size()); }
    std::string LaneTag(int i, int k) const { return " s" + std::to_string(i) + " lane" + std::to_string(k); }
    float LaneX(int k) const { return level_.lanes[static_cast<size_t>(k)]; }

    [[noreturn]] void Fail(int i, const std::string& what) const {
        throw std::runtime_error(level_.source + ": " + SectionRef(i) + ": " + what);
    }

    eng::GameObject& Group(const char* name) { return scene_.CreateObject(name, &root_->transform()); }

    eng::GameObject& Make(eng::GameObject& group, std::string name, const std::string& tag, int layer,
                          const glm::vec3& position) {
        eng::GameObject& o = scene_.CreateObject(std::move(name), &group.transform());
        o.setTag(tag);
        o.setLayer(layer);
        o.transform().setLocalPosition(position);
        return o;
    }

    // A name that the game reads a topography from must hold the letter and the expected two digits.
    void CheckNumbered(int i, const std::string& name, char letter, int expect) const {
        auto id = ZoneNames::TwoDigitsAfter(name, letter);
        if (!id)
            Fail(i,
                 "zone name \"" + name + "\" has no two digits after its \"" + std::string(1, letter) + "\"");
        if (*id != expect)
            Fail(i, "zone name \"" + name + "\" names topography " + std::to_string(*id) + ", expected " +
                        std::to_string(expect));
    }

    // Solid ground tagged "line", named "P" + the topography a racer landing on it is on.
    eng::GameObject& Ground(int i, const std::string& name, int topography, const Slab& slab, Kind kind,
                            int look) {
        CheckNumbered(i, name, 'P', topography);
        eng::GameObject& o = Make(*ground_, name, Const::line, TrackLayers::Ground, slab.position);
        o.transform().setLocalRotation(slab.rotation);
        o.AddComponent<eng::BoxCollider>(slab.size, slab.center, false);
        o.AddComponent<TrackVisual>(kind, look, slab.size, slab.center);
        return o;
    }

    eng::GameObject& Zone(eng::GameObject& group, std::string name, const std::string& tag,
                          const glm::vec3& position, const glm::vec3& size, const glm::vec3& center) {
        eng::GameObject& o = Make(group, std::move(name), tag, TrackLayers::Zone, position);
        o.AddComponent<eng::BoxCollider>(size, center, true);
        return o;
    }

    // A lane-wide zone of the usual height, starting at z (its box spans z .. z + depth).
    eng::GameObject& LaneZone(std::string name, const std::string& tag, int k, float z,
                              float depth = kZoneDepth) {
        return LaneZone(*zones_, std::move(name), tag, k, z, depth);
    }
    eng::GameObject& LaneZone(eng::GameObject& group, std::string name, const std::string& tag, int k,
                              float z, float depth) {
        return LaneZoneAt(group, std::move(name), tag, k, z, profile_.GroundAt(z), depth);
    }
    eng::GameObject& LaneZoneAt(eng::GameObject& group, std::string name, const std::string& tag, int k,
                                float z, float y, float depth) {
        return Zone(group, std::move(name), tag, glm::vec3(LaneX(k), y, z),
                    glm::vec3(TrackProfile::kZoneWidth, kZoneBelow + kZoneAbove, depth),
                    glm::vec3(0.0f, (kZoneAbove - kZoneBelow) * 0.5f, depth * 0.5f));
    }

    // Landing zones tagged "line" over a stretch of a section's surface, one per lane.
    void LineZones(int i, float z0, float z1, const std::string& what) {
        const LevelSection& s = Sec(i);
        std::string name = ZoneNames::Prefix('P', s.topography) + " " + s.label;
        for (int k = 0; k < LevelFile::kLanes; ++k) {
            Slab slab = SlabAlong(LaneX(k), TrackProfile::kZoneWidth, z0, profile_.GroundAt(z0), z1,
                                  profile_.GroundAt(z1 - 1e-3f), 1.0f, kLineZoneAbove);
            std::string zn = name + LaneTag(i, k) + " " + what;
            CheckNumbered(i, zn, 'P', s.topography);
            eng::GameObject& o = Zone(*zones_, zn, Const::line, slab.position, slab.size, slab.center);
            o.transform().setLocalRotation(slab.rotation);
        }
    }

    // Sections after a jump, a chasm or a wall are landed on: their ground levels the runner (name ending
    // in the digit 1).
    bool IsLanding(int i) const {
        if (!HasPrev(i)) return false;
        int p = Sec(i - 1).topography;
        return p == Terrain::Ramp || Terrain::IsHelicopterOnly(p);
    }
    bool NeedsLevelling(int i) const {
        if (!HasPrev(i)) return false;
        const LevelSection& p = Sec(i - 1);
        const LevelSection& s = Sec(i);
        return IsLanding(i) || p.topography == Terrain::Cliff ||
               std::fabs(p.endHeight - p.startHeight) > 1e-3f ||
               std::fabs(s.startHeight - p.endHeight) > 1e-3f;
    }

    void BuildGround(int i) {
        const LevelSection& s = Sec(i);
        const int t = s.topography;
        const float z0 = profile_.SectionStart(i), z1 = profile_.SectionEnd(i);
        const std::string base = ZoneNames::Prefix('P', t) + " " + s.label + " s" + std::to_string(i);
        const std::string level = IsLanding(i) ? " 1" : "";
        if (Terrain::IsWater(t)) {
            float w = profile_.WaterHeight(i);
            Ground(i, base + " water", t, SlabAlong(centerX_, width_, z0, w, z1, w, kWaterThickness, 0.0f),
                   Kind::Water, s.terrain);
        } else if (t == Terrain::Chasm) {
            const float h = s.startHeight, floor = h - s.depth;
            Ground(i, base + " rim", t,
                   SlabAlong(centerX_, width_, z0, h, z0 + kChasmRim, h, kGroundThickness, 0.0f),
                   Kind::Ground, s.terrain);
            Ground(i, base + " floor", t,
                   SlabAlong(centerX_, width_, z0 + kChasmRim, floor, z1, floor, kGroundThickness, 0.0f),
                   Kind::Ground, s.terrain);
            // The chasm's sides, so that nothing falls past them. Landing on the far side counts as the next
            // section.
            float nearTop = h - kGroundThickness;
            if (nearTop > floor)
                Ground(i, base + " near side", t,
                       SlabAlong(centerX_, width_, z0 + kChasmRim - 2.0f, nearTop, z0 + kChasmRim, nearTop,
                                 nearTop - floor, 0.0f),
                       Kind::Ground, s.terrain);
            const LevelSection& next = Sec(i + 1);
            if (next.startHeight > floor)
                Ground(i,
                       ZoneNames::Prefix('P', next.topography) + " " + s.label + " s" + std::to_string(i) +
                           " far side",
                       next.topography,
                       SlabAlong(centerX_, width_, z1 - 2.0f, next.startHeight, z1, next.startHeight,
                                 next.startHeight - floor, 0.0f),
                       Kind::Ground, s.terrain);
        } else {
            Ground(i, base + " ground" + level, t,
                   SlabAlong(centerX_, width_, z0, s.startHeight, z1, s.endHeight, kGroundThickness, 0.0f),
                   Kind::Ground, s.terrain);
        }
        if (t == Terrain::Wall) {
            // The block the helicopter climbs over; landing on its top counts as the next section.
            const LevelSection& next = Sec(i + 1);
            float h = s.startHeight;
            Slab top = SlabAlong(centerX_, width_, z1 - kWallThickness, h + s.wallHeight, z1,
                                 h + s.wallHeight, s.wallHeight, 0.0f);
            Ground(i,
                   ZoneNames::Prefix('P', next.topography) + " " + s.label + " s" + std::to_string(i) +
                       " wall top",
                   next.topography, top, Kind::Wall, s.terrain);
        }
        if (!HasNext(i)) {
            Ground(i, base + " runout", t,
                   SlabAlong(centerX_, width_, z1, s.endHeight, profile_.EndZ(), s.endHeight,
                             kGroundThickness, 0.0f),
                   Kind::Ground, s.terrain);
        }
    }

    void BuildZones(int i) {
        const LevelSection& s = Sec(i);
        const int t = s.topography;
        const float z0 = profile_.SectionStart(i), z1 = profile_.SectionEnd(i);
        CheckNumbered(i, s.zone, 'L', t);
        const int flySlot = level_.FlySlotOf(i);
        for (int k = 0; k < LevelFile::kLanes; ++k) {
            const float x = LaneX(k);
            // The section zone, consumed by each racer on its own lane; at the height racers arrive at (a
            // lake's shore, not its water). After water it reaches back over the lake point: a racer carried
            // across stops there and must meet this section, not stand on the water short of it.
            // Below a step down to ground it reaches back up over the edge: a racer meets it on the ground
            // above, and one whose vehicle cannot go on stands there, not halfway down the step. (Water is
            // met on the water: a boat on the bank above would stand.)
            const bool step = profile_.StepsDownTo(i) && !Terrain::IsWater(t);
            const float back =
                (HasPrev(i) && Terrain::IsWater(Sec(i - 1).topography)) || step ? kZoneDepth : 0.0f;
            const float top = (step ? Sec(i - 1).endHeight - s.startHeight : 0.0f) + kZoneAbove;
            eng::GameObject& wp =
                Zone(*zones_, s.zone + LaneTag(i, k), Const::WayPoint, glm::vec3(x, s.startHeight, z0),
                     glm::vec3(TrackProfile::kZoneWidth, kZoneBelow + top, kZoneDepth + back),
                     glm::vec3(0.0f, (top - kZoneBelow) * 0.5f, (kZoneDepth - back) * 0.5f));
            if (flySlot >= 0) wp.AddComponent<SetPathFly>().Path = flySlot + 1;

            if (NeedsLevelling(i)) {
                float z = z0 + std::min(4.0f, s.length * 0.5f);
                LaneZone("LockRotation" + LaneTag(i, k), Const::LockRotation, k, z);
                LaneZone("LockRotationY" + LaneTag(i, k), Const::LockRotationY, k, z);
            }
            if (HasPrev(i) && Terrain::IsHelicopterOnly(Sec(i - 1).topography)) {
                // Bots in the helicopter choose again here.
                float z = z0 + std::min(8.0f, s.length * 0.5f);
                std::string name = s.zone + LaneTag(i, k) + " WallHelicopter";
                CheckNumbered(i, name, 'L', t);
                Zone(*zones_, name, Const::WallHelicopter, glm::vec3(x, profile_.GroundAt(z), z),
                     glm::vec3(TrackProfile::kZoneWidth, kHeliZoneHeight, kZoneDepth),
                     glm::vec3(0.0f, kHeliZoneHeight * 0.5f - 5.0f, 0.0f));
            }
            if (t == Terrain::Cliff) {
                // Bots that reach the face on foot climb; a runner reaching the top by other means rejoins.
                std::string name = s.zone + LaneTag(i, k) + " checkHuman";
                CheckNumbered(i, name, 'L', t);
                LaneZone(name, Const::checkHuman, k, z0 + s.length * 0.5f,
                         std::min(kZoneDepth, s.length * 0.5f));
                float z = z1 - std::min(kZoneDepth, s.length * 0.5f);
                Zone(*zones_, "lineHuman" + LaneTag(i, k), Const::lineHuman, glm::vec3(x, s.endHeight, z),
                     glm::vec3(TrackProfile::kZoneWidth, 6.0f, z1 - z),
                     glm::vec3(0.0f, 2.0f, (z1 - z) * 0.5f));
            }
            if (Terrain::IsWater(t)) {
                // The crossing aims at the zone's position: the far shore, on the water (the next section's
                // zone reaches back over it). Its box covers the water from just before the section zone.
                float w = profile_.WaterHeight(i);
                float pz = z1 - kLakePointBeforeShore, from = z0 - 3.0f,
                      top = std::max(s.startHeight, s.endHeight) + kZoneAbove;
                Zone(*zones_, "Lake" + LaneTag(i, k), Const::Lake, glm::vec3(x, w, pz),
                     glm::vec3(TrackProfile::kZoneWidth, top - (w - 3.0f), z1 - from),
                     glm::vec3(0.0f, (top + w - 3.0f) * 0.5f - w, (from + z1) * 0.5f - pz));
            }
            if (t == Terrain::Wall) {
                // At the wall's top: the helicopter climbs to the zone object's height (and, with a name
                // ending in "W", to its z). The box covers the approach, after where stopped racers stand.
                float h = s.startHeight, top = h + s.wallHeight + 1.0f, wz = z1 - kWallThickness * 0.5f;
                float from = z0 + kWallApproach, to = z1 - kWallThickness;
                std::string label = s.label == Terrain::Name(s.terrain) ? "" : " " + s.label;
                std::string name = "wall" + label + LaneTag(i, k) + (s.climbToWall ? " W" : " up");
                Zone(*zones_, name, Const::wall, glm::vec3(x, top, wz),
                     glm::vec3(TrackProfile::kZoneWidth, top + 2.0f - (h - 2.0f), to - from),
                     glm::vec3(0.0f, (top + 2.0f + h - 2.0f) * 0.5f - top, (from + to) * 0.5f - wz));
            }
        }
        // Landing zones where a jump, glide or helicopter descent comes down.
        if (t == Terrain::Ramp) LineZones(i, z0 + s.length * 0.5f, z1, "landing");
        if (HasPrev(i)) {
            const LevelSection& p = Sec(i - 1);
            if (p.topography == Terrain::Ramp)
                LineZones(i, z0, z0 + std::min(s.length, p.fly + 30.0f), "landing");
            else if (Terrain::IsHelicopterOnly(p.topography))
                LineZones(i, z0, z0 + std::min(s.length, kLandingAfterHeli), "landing");
        }
    }

    void BuildObstacles(int i) {
        const LevelSection& s = Sec(i);
        const float z0 = profile_.SectionStart(i);
        for (float at : s.balloons) {
            float z = z0 + at;
            for (int k = 0; k < LevelFile::kLanes; ++k) {
                eng::GameObject& b = Zone(*obstacles_, "balloon" + LaneTag(i, k), Const::balloon,
                                          glm::vec3(LaneX(k), profile_.GroundAt(z) + 2.5f, z),
                                          glm::vec3(4.0f, 4.0f, 2.0f), glm::vec3(0.0f));
                b.AddComponent<TrackVisual>(Kind::Balloon, -1, glm::vec3(3.0f, 4.0f, 3.0f));
                // Behind the balloon: a racer knocked back by it passes here.
                LaneZone("CheckBalloon" + LaneTag(i, k), Const::CheckBalloon, k, z - 10.0f);
            }
        }
        for (float at : s.rocks) {
            float z = z0 + at;
            for (int k = 0; k < LevelFile::kLanes; ++k) BuildRock(i, k, z);
        }
        for (float at : s.hops) {
            float z = z0 + at;
            for (int k = 0; k < LevelFile::kLanes; ++k) {
                LaneZone("Respawn" + LaneTag(i, k), Const::Respawn, k, z);
                eng::GameObject& h =
                    Make(*obstacles_, "Hurdle" + LaneTag(i, k), Const::Untagged, TrackLayers::Scenery,
                         glm::vec3(LaneX(k), profile_.GroundAt(z + 4.0f), z + 4.0f));
                h.AddComponent<TrackVisual>(Kind::Hurdle, -1, glm::vec3(5.0f, 1.2f, 0.8f),
                                            glm::vec3(0.0f, 0.6f, 0.0f));
            }
        }
        for (float at : s.trains)
            for (int k = 0; k < LevelFile::kLanes; ++k)
                LaneZone("train" + LaneTag(i, k), Const::train, k, z0 + at);
    }

    // The "Rock" zone stands 3 in front of the rock and carries it; the fragments are its children too, so
    // that hiding the intact rock leaves them.
    void BuildRock(int i, int k, float z) {
        const float zz = z - 3.0f;
        eng::GameObject& zone = LaneZone(*obstacles_, "Rock" + LaneTag(i, k), Const::Rock, k, zz, 2.0f);
        const float lift = profile_.GroundAt(z) - profile_.GroundAt(zz);
        eng::GameObject& rock =
            Make(zone, "Rock body", Const::Untagged, TrackLayers::Scenery, glm::vec3(0.0f, lift, 3.0f));
        rock.AddComponent<TrackVisual>(Kind::Rock, -1, glm::vec3(5.0f, 4.0f, 3.0f),
                                       glm::vec3(0.0f, 2.0f, 0.0f));
        std::vector<eng::RigidBody*> pieces;
        int n = 0;
        for (float px : {-1.25f, 1.25f})
            for (float py : {1.0f, 3.0f}) {
                eng::GameObject& p = Make(zone, "Rock piece " + std::to_string(n++), Const::Untagged,
                                          TrackLayers::Debris, glm::vec3(px, lift + py, 3.0f));
                glm::vec3 size(2.5f, 2.0f, 3.0f);
                p.AddComponent<eng::BoxCollider>(size, glm::vec3(0.0f), false);
                auto& body = p.AddComponent<eng::RigidBody>(5.0f);
                body.setIsKinematic(true);
                body.setCanSleep(true);  // at rest it costs the physics nothing until something hits it
                p.AddComponent<TrackVisual>(Kind::RockPiece, -1, size);
                pieces.push_back(&body);
            }
        if (hooks_.onRock) hooks_.onRock(zone, rock, pieces, Terrain::IsWater(Sec(i).topography));
    }

    void BuildFinish() {
        const float f = profile_.FinishZ(), h = profile_.GroundAt(f);
        Zone(*zones_, "win2", Const::Win2,
             glm::vec3(centerX_, profile_.GroundAt(f - kWin2Before), f - kWin2Before),
             glm::vec3(width_, 100.0f, kZoneDepth), glm::vec3(0.0f, 40.0f, 0.0f));
        // Spans every lane and any flight height; the helicopter flies to exactly this z.
        Zone(*zones_, "Win", Const::Win, glm::vec3(centerX_, h, f), glm::vec3(width_, 100.0f, 6.0f),
             glm::vec3(0.0f, 40.0f, 1.0f));
        eng::GameObject& gate = Make(*obstacles_, "Finish gate", Const::Untagged, TrackLayers::Scenery,
                                     glm::vec3(centerX_, h, f));
        gate.AddComponent<TrackVisual>(Kind::Gate, -1, glm::vec3(width_, 8.0f, 1.0f),
                                       glm::vec3(0.0f, 4.0f, 0.0f));
    }

    void BuildMarkers() {
        // One marker per waypoint index, on the player's lane; LevelManager names them "W<i>.Point".
        for (const auto& p : profile_.Waypoints()) {
            eng::GameObject& m =
                Make(*markers_, "Point", Const::Untagged, TrackLayers::Marker, glm::vec3(LaneX(0), p.y, p.z));
            m.AddComponent<eng::BoxCollider>(glm::vec3(1.0f), glm::vec3(0.0f), true);
            m.AddComponent<Point2>();
        }
    }

    const LevelFile& level_;
    const TrackProfile& profile_;
    const TrackHooks& hooks_;
    eng::Scene& scene_;
    eng::GameObject* root_ = nullptr;
    eng::GameObject* ground_ = nullptr;
    eng::GameObject* zones_ = nullptr;
    eng::GameObject* obstacles_ = nullptr;
    eng::GameObject* markers_ = nullptr;
    float width_ = 0;
    float centerX_ = 0;
};

eng::WaypointPath& MakePath(eng::Scene& scene, eng::Transform& parent, const std::string& name,
                            const std::vector<glm::vec3>& points) {
    eng::GameObject& o = scene.CreateObject(name, &parent);
    auto& path = o.AddComponent<eng::WaypointPath>();
    for (size_t i = 0; i < points.size(); ++i)
        scene.CreateObject("Node " + std::to_string(i), &o.transform())
            .transform()
            .setLocalPosition(points[i]);
    return path;
}

}  // namespace

TrackBuilder::TrackBuilder(const LevelFile& level, TrackHooks hooks)
    : level_(level), hooks_(std::move(hooks)), profile_(level) {}

eng::GameObject& TrackBuilder::BuildTrack(eng::Scene& scene, eng::Transform* parent) const {
    TrackScene track(level_, profile_, hooks_, scene, parent);
    return track.Build();
}

PathManagerInLevel& TrackBuilder::BuildPathSet(eng::Scene& scene, eng::Transform* parent) const {
    eng::GameObject& root = scene.CreateObject("Level " + std::to_string(level_.number) + " paths", parent);
    auto& manager = root.AddComponent<PathManagerInLevel>();
    eng::GameObject& slopes = scene.CreateObject("Slopes", &root.transform());
    manager.slopePathManager = &slopes.AddComponent<SlopePathManager>();

    const auto& wps = profile_.Waypoints();
    for (int k = 0; k < LevelFile::kLanes; ++k) {
        float x = level_.lanes[static_cast<size_t>(k)];
        std::vector<glm::vec3> pts;
        pts.reserve(wps.size());
        for (const auto& p : wps) pts.emplace_back(x, p.y, p.z);
        manager.paths[static_cast<size_t>(k)] =
            &MakePath(scene, root.transform(), "Path lane " + std::to_string(k), pts);
    }

    // One fly path per ramp (TrackProfile::GlideLine); it ends inside the landing section's "line" zones.
    for (int i = 0; i < static_cast<int>(level_.sections.size()); ++i) {
        int slot = level_.FlySlotOf(i);
        if (slot < 0) continue;
        const auto line = profile_.GlideLine(i);
        ListPath entry;
        for (int k = 0; k < LevelFile::kLanes; ++k) {
            float x = level_.lanes[static_cast<size_t>(k)];
            std::vector<glm::vec3> pts;
            for (const auto& p : line) pts.emplace_back(x, p.y, p.x);
            entry.pathsFly[static_cast<size_t>(k)] = &MakePath(
                scene, root.transform(), "Fly " + std::to_string(slot) + " lane " + std::to_string(k), pts);
        }
        manager.ListPath.push_back(entry);
    }

    const float f = profile_.FinishZ(), h = profile_.GroundAt(f);
    for (int k = 0; k < LevelFile::kLanes; ++k) {
        eng::GameObject& o = scene.CreateObject("Finish lane " + std::to_string(k), &root.transform());
        o.transform().setLocalPosition(glm::vec3(level_.lanes[static_cast<size_t>(k)], h, f));
        manager.targetFinish[static_cast<size_t>(k)] = &o.transform();
    }
    return manager;
}

}  // namespace sb
