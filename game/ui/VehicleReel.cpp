/*
 * Maps a scroll bar's value to one visible picture, its offset and its opacity. Start subscribes
 * to value changes and also draws the current value, so the reel is right before the first change.
 */
#include "game/ui/VehicleReel.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace sb {

void VehicleReel::Start() {
    eng::Handle<VehicleReel> self(this);
    if (eng::Scrollbar* s = reel.get()) {
        s->onValueChanged.AddListener([self](float v) {
            if (VehicleReel* r = self.get()) r->Show(v);
        });
        Show(s->value());
    }
}

void VehicleReel::Show(float v) {
    const bool rolling = v > 0;
    if (eng::GameObject* c = cover.get()) c->SetActive(rolling);
    const int n = static_cast<int>(pictures.size());
    // Comes after the cover is updated, and keeps the modulo below from dividing by zero.
    if (n == 0) return;
    const float position = v * static_cast<float>(n * kTurns);
    // With 4 pictures, v = 0.9 gives position 10.8, so picture 10 % 4 = 2 shows at phase 0.8,
    // offset 18 for a roll of 60 and alpha 0.7. At rest, -1 matches no index and hides them all.
    const int shown = rolling ? static_cast<int>(std::floor(position)) % n : -1;
    const float phase = position - std::floor(position);  // 1 entering from the top, 0 leaving downwards
    for (int i = 0; i < n; ++i) {
        eng::GameObject* p = pictures[static_cast<size_t>(i)].get();
        if (!p) continue;
        p->SetActive(i == shown);
        if (i != shown) continue;
        if (auto* rt = p->GetComponent<eng::RectTransform>())
            rt->setAnchoredPosition({rt->anchoredPosition().x, (phase - 0.5f) * roll});
        if (auto* g = p->GetComponent<eng::CanvasGroup>()) g->alpha = 1.0f - std::fabs(phase - 0.5f);
    }
}

}  // namespace sb
