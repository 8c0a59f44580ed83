#include "game/economy/ToolLvUp.h"

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Pref.h"
#include "game/economy/ToolButtons.h"
#include "game/ui/CanvaManagers.h"

namespace sb {

void ToolLvUp::Start() {
    eng::Handle<ToolLvUp> self(this);
    ToolButtons::Build(*this, Ob, lv, [self](int i) {
        if (ToolLvUp* t = self.get()) t->Onclick(i);
    });
}

void ToolLvUp::Onclick(int index) {
    Pref::SetLevel(index + 1);
    Pref::SetCurrentLevel(index + 1);
    engine().scenes().LoadScene(kRaceScene);
}

// Through the screens when there are some, so that the coin counter shows the gift at once.
void ToolLvUp::GetCoin() {
    if (CanvaManagers* screens = CanvaManagers::ins)
        screens->UpdateCointCurrent(-kGift);
    else
        Pref::SetCoin(kGift, 0);
}

}  // namespace sb
