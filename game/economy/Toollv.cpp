/*
 * Builds its buttons at scene start and logs the zero-based index of a press, so button 1 logs 0.
 * The handle drops clicks that outlive the component.
 */
#include "game/economy/Toollv.h"

#include <string>

#include "engine/app/Log.h"
#include "game/economy/ToolButtons.h"

namespace sb {

void Toollv::Start() {
    eng::Handle<Toollv> self(this);
    ToolButtons::Build(*this, Ob, lv, [self](int i) {
        if (Toollv* t = self.get()) t->Onclick(i);
    });
}

void Toollv::Onclick(int index) { eng::Log::Info("Button :" + std::to_string(index)); }

}  // namespace sb
