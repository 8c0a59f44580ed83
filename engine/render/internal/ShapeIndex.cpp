#include "engine/render/internal/ShapeIndex.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"

namespace eng {

namespace {
constexpr int kWatcherSlot = Transform::kRenderWatcher;
constexpr float kCell = 8.0f;  // world units: about a track section's width
// A shape over more cells than this (a wide ground plane) is not binned but looked at by every question.
constexpr double kMaxCells = 4096;
// Settle calls a moved shape must keep still before it is binned again: racers move every frame and
// would only be binned to be taken out at once.
constexpr int kStillSettles = 30;

// A little more than the region, so that rounding cannot leave out a shape that only touches it.
Bounds Grown(const Bounds& b) {
    const glm::vec3 margin(1e-3f + 1e-5f * glm::length(b.extents));
    return {b.center, b.extents + margin};
}

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Same(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
}  // namespace

ShapeIndex::Entry& ShapeIndex::EntryOf(const MeshRenderer& r) {
    assert(r.registryIndex_ >= 0 && r.registryIndex_ < static_cast<int>(entries_.size()));
    return entries_[static_cast<size_t>(r.registryIndex_)];
}

uint64_t ShapeIndex::Key(int64_t x, int64_t z) {
    return (static_cast<uint64_t>(x) << 32) ^ (static_cast<uint64_t>(z) & 0xffffffffu);
}

bool ShapeIndex::CellsOf(const Bounds& box, CellRange& out, double& count) {
    const glm::vec3 lo = box.min(), hi = box.max();
    const double x0 = std::floor(lo.x / kCell), x1 = std::floor(hi.x / kCell), z0 = std::floor(lo.z / kCell),
                 z1 = std::floor(hi.z / kCell);
    // Also false for a box that is not a number.
    const double far = 1e9;
    if (!(std::abs(x0) < far && std::abs(x1) < far && std::abs(z0) < far && std::abs(z1) < far)) return false;
    out = {static_cast<int64_t>(x0), static_cast<int64_t>(x1), static_cast<int64_t>(z0),
           static_cast<int64_t>(z1)};
    count = (x1 - x0 + 1) * (z1 - z0 + 1);
    return true;
}

void ShapeIndex::Take(std::vector<MeshRenderer*>& list, MeshRenderer& r, int& pos) {
    pos = static_cast<int>(list.size());
    list.push_back(&r);
}

void ShapeIndex::Drop(std::vector<MeshRenderer*>& list, int Entry::*field, int pos) {
    MeshRenderer* last = list.back();
    list[static_cast<size_t>(pos)] = last;
    EntryOf(*last).*field = pos;
    list.pop_back();
}

void ShapeIndex::Added(MeshRenderer& r) {
    assert(r.registryIndex_ == static_cast<int>(entries_.size()));
    entries_.emplace_back();
    MakeLoose(r, false);
    const Transform& t = r.transform();
    onTransform_[&t].push_back(&r);
    t.SetWatcher(this, kWatcherSlot);
}

void ShapeIndex::Removing(MeshRenderer& r, const std::vector<MeshRenderer*>& all) {
    Entry& e = EntryOf(r);
    if (e.state == State::Loose)
        Unloose(r);
    else
        Unbin(r);
    const Transform& t = r.transform();
    if (auto on = onTransform_.find(&t); on != onTransform_.end()) {
        std::erase(on->second, &r);
        if (on->second.empty()) {
            onTransform_.erase(on);
            t.SetWatcher(nullptr, kWatcherSlot);
        }
    }
    // The registry moves its last shape into the gap; the entries follow.
    const size_t i = static_cast<size_t>(r.registryIndex_);
    assert(all.size() == entries_.size() && all[i] == &r);
    (void)all;
    entries_[i] = entries_.back();
    entries_.pop_back();
}

void ShapeIndex::MakeLoose(MeshRenderer& r, bool moved) {
    Entry& e = EntryOf(r);
    e.state = State::Loose;
    e.moved = moved;
    e.still = 0;
    // A moved shape's box is what it must keep to be binned again; a new one is binned as it stands. (So
    // a game without drawing, the simulator, never reads its shapes' matrices here.)
    if (moved) e.box = r.bounds();
    Take(loose_, r, e.loose);
}

void ShapeIndex::Unloose(MeshRenderer& r) {
    Entry& e = EntryOf(r);
    Drop(loose_, &Entry::loose, e.loose);
    e.loose = -1;
}

void ShapeIndex::Bin(MeshRenderer& r) {
    Unloose(r);
    Entry& e = EntryOf(r);
    e.world = r.transform().localToWorldMatrix();
    e.box = Bounds::OfUnitCube(e.world);
    // Reading the stamp asks the transform to report its next move.
    (void)r.transform().changeStamp();
    CellRange c{};
    double cells = 0;
    if (!CellsOf(e.box, c, cells) || cells > kMaxCells) {
        e.state = State::Large;
        Take(large_, r, e.large);
        return;
    }
    e.state = State::Binned;
    for (int64_t x = c.x0; x <= c.x1; ++x)
        for (int64_t z = c.z0; z <= c.z1; ++z) cells_[Key(x, z)].push_back(&r);
}

void ShapeIndex::Unbin(MeshRenderer& r) {
    Entry& e = EntryOf(r);
    if (e.state == State::Large) {
        Drop(large_, &Entry::large, e.large);
        e.large = -1;
        return;
    }
    CellRange c{};
    double cells = 0;
    CellsOf(e.box, c, cells);  // it was binned, so its box has cells
    for (int64_t x = c.x0; x <= c.x1; ++x)
        for (int64_t z = c.z0; z <= c.z1; ++z) {
            auto cell = cells_.find(Key(x, z));
            if (cell == cells_.end()) continue;
            std::erase(cell->second, &r);
            if (cell->second.empty()) cells_.erase(cell);
        }
}

void ShapeIndex::TransformMoved(const Transform& transform) {
    auto on = onTransform_.find(&transform);
    if (on == onTransform_.end()) return;
    for (MeshRenderer* r : on->second) {
        if (EntryOf(*r).state == State::Loose) continue;
        Unbin(*r);
        MakeLoose(*r, true);
    }
}

void ShapeIndex::Settle() {
    // Backwards: binning a shape moves the last loose one into its place.
    for (size_t i = loose_.size(); i-- > 0;) {
        MeshRenderer& r = *loose_[i];
        Entry& e = EntryOf(r);
        if (!e.moved) {
            Bin(r);
            continue;
        }
        const Bounds now = r.bounds();
        if (!Same(now, e.box)) {
            e.box = now;
            e.still = 0;
        } else if (++e.still >= kStillSettles) {
            Bin(r);
        }
    }
}

const std::vector<const MeshRenderer*>& ShapeIndex::Near(const Bounds& region,
                                                         const std::vector<MeshRenderer*>& all) {
    if (++mark_ == 0) {  // wrapped: no entry may keep a mark that looks current
        for (Entry& e : entries_) e.mark = 0;
        mark_ = 1;
    }
    near_.clear();
    if (!Finite(region.center) || !Finite(region.extents)) {  // a ray without end, say: every shape
        near_.assign(all.begin(), all.end());
        return near_;
    }
    const Bounds wide = Grown(region);
    found_.clear();
    auto take = [&](MeshRenderer* r) {
        Entry& e = EntryOf(*r);
        if (e.mark == mark_) return;
        e.mark = mark_;
        if (e.box.Intersects(wide)) found_.push_back(r->registryIndex_);
    };
    CellRange c{};
    double cells = 0;
    if (!CellsOf(wide, c, cells) || cells > static_cast<double>(cells_.size())) {
        // A region wider than the grid itself: every binned shape is a candidate.
        for (auto& [key, shapes] : cells_)
            for (MeshRenderer* r : shapes) take(r);
    } else {
        for (int64_t x = c.x0; x <= c.x1; ++x)
            for (int64_t z = c.z0; z <= c.z1; ++z)
                if (auto cell = cells_.find(Key(x, z)); cell != cells_.end())
                    for (MeshRenderer* r : cell->second) take(r);
    }
    // Large and loose shapes are always candidates; a loose one's box may be out of date.
    for (MeshRenderer* r : large_) take(r);
    for (MeshRenderer* r : loose_) found_.push_back(r->registryIndex_);
    std::sort(found_.begin(), found_.end());
    for (int i : found_) near_.push_back(all[static_cast<size_t>(i)]);
    return near_;
}

}  // namespace eng
