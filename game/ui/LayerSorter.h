#pragma once
// LayerSorter: keeps a sprite's draw order in step with its height on screen: lower points draw over
// higher ones. Re-sorts at most every _updateFrequency seconds, optionally copying the order to a canvas.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Canvas;
class MeshRenderer;
}  // namespace eng

namespace sb {

class LayerSorter : public eng::Component {
public:
    enum class SortingOrigin { Pivot = 0, Bottom = 1, Top = 2, Left = 3, Right = 4 };
    enum class SortingAxis { X = 0, Y = 1 };

    int _originOrder = 2;
    float _precision = 1;  // world units per sorting step
    int _offset = 0;
    bool _runOnlyOnce = false;
    SortingOrigin _sortingSelector = SortingOrigin::Pivot;
    SortingAxis _sortingAxis = SortingAxis::Y;
    eng::Handle<eng::MeshRenderer> _renderer;  // the renderer on the same object unless set
    float _timeLeft = 0;
    float _updateFrequency = 0.1f;
    bool isCanvas = false;
    eng::Handle<eng::Canvas> canvas;

    // The order for a measured coordinate v: _originOrder - v / _precision + _offset, toward zero.
    int OrderFor(float v) const;
    void UpdateSortOrder();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
};

}  // namespace sb
