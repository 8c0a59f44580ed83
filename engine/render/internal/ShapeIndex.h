#pragma once
// ShapeIndex: the registry's shapes binned by their world box on a grid over x and z, so that a question
// about one region (a ray from the camera, the ground under a racer) looks at the few shapes near it
// instead of at every shape of the level. Scenery does not move: a shape is binned once and stays until
// its transform reports a move (the transform's watcher, slot 1); a shape that moves is left out of the
// grid and looked at on every question until it has been still for a while. Kept by RenderRegistry, whose
// shape list it mirrors index for index.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/scene/internal/TransformWatcher.h"

namespace eng {

class MeshRenderer;

class ShapeIndex : private TransformWatcher {
public:
    ShapeIndex() = default;
    ShapeIndex(const ShapeIndex&) = delete;
    ShapeIndex& operator=(const ShapeIndex&) = delete;
    // The registry goes only once it is empty (or at exit), when no transform is watched any more.
    ~ShapeIndex() = default;

    // Mirrors the registry's list: `r` has just been appended to it.
    void Added(MeshRenderer& r);
    // `r` is about to leave the registry's list, whose last entry then takes its place.
    void Removing(MeshRenderer& r, const std::vector<MeshRenderer*>& all);

    // Bins the shapes added since the last call and those that moved but have now been still for a few
    // calls. Once a drawn frame; between calls the answers stay right, only slower for what is loose.
    void Settle();

    // Every shape whose world box may meet `region` (a few more are fine), in the order of `all`: the ones
    // binned in the grid cells the region covers, the large ones, and those not binned.
    const std::vector<const MeshRenderer*>& Near(const Bounds& region, const std::vector<MeshRenderer*>& all);

    // The world matrix of the registry's i-th shape while it is binned (it has not moved since), read
    // from the index's own compact copy; nullptr for a shape that moves.
    const glm::mat4* StillWorld(size_t i) const {
        const Entry& e = entries_[i];
        return e.state == State::Loose ? nullptr : &e.world;
    }

private:
    enum class State : uint8_t { Loose, Binned, Large };
    struct Entry {
        glm::mat4 world{1.0f};  // the world matrix when binned
        Bounds box;             // the world box when binned
        State state = State::Loose;
        bool moved = false;  // loose because it moved (not just added)
        int still = 0;       // Settle calls a moved shape has kept the same box
        int loose = -1;      // position in loose_, or -1
        int large = -1;      // position in large_, or -1
        uint32_t mark = 0;   // the last Near that took it
    };
    struct CellRange {
        int64_t x0, x1, z0, z1;
    };

    void TransformMoved(const Transform& transform) override;
    Entry& EntryOf(const MeshRenderer& r);
    // The cells the box covers and how many; false when the box is not finite or too far out.
    static bool CellsOf(const Bounds& box, CellRange& out, double& count);
    static uint64_t Key(int64_t x, int64_t z);
    void Bin(MeshRenderer& r);
    void Unbin(MeshRenderer& r);
    void MakeLoose(MeshRenderer& r, bool moved);
    void Unloose(MeshRenderer& r);
    static void Take(std::vector<MeshRenderer*>& list, MeshRenderer& r, int& pos);
    void Drop(std::vector<MeshRenderer*>& list, int Entry::*field, int pos);

    std::vector<Entry> entries_;  // parallel to the registry's list
    std::unordered_map<uint64_t, std::vector<MeshRenderer*>> cells_;
    std::vector<MeshRenderer*> loose_;  // not binned: new, or moving
    std::vector<MeshRenderer*> large_;  // static but covering too many cells to bin
    // The shapes on each watched transform (nearly always one).
    std::unordered_map<const Transform*, std::vector<MeshRenderer*>> onTransform_;
    std::vector<int> found_;  // scratch of Near: indices into the registry's list
    std::vector<const MeshRenderer*> near_;
    uint32_t mark_ = 0;
};

}  // namespace eng
