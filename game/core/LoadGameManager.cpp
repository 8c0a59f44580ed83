/*
 * Starts the race scene's load with activation held back, then lets a timer of kFillTime, not the
 * load's progress, decide when the scene may enter. With a bar the timer is the tween that fills
 * it; otherwise it is a plain delayed call.
 */
#include "game/core/LoadGameManager.h"

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/core/Const.h"

namespace sb {

void LoadGameManager::LoadScene() {
    asyncLoad = engine().scenes().LoadSceneAsync(Const::Playing);
    asyncLoad->allowSceneActivation = false;
    // The callback holds the load weakly, so a pending tween does not keep it alive, and a
    // vanished load is skipped.
    std::weak_ptr<eng::AsyncOperation> load = asyncLoad;
    auto allow = [load] {
        if (auto op = load.lock()) op->allowSceneActivation = true;
    };
    eng::Image* bar = loadingImg.get();
    if (!bar) {
        // Without a bar the wait is the same; only nothing fills.
        eng::Log::Error("LoadGameManager: no loading bar (field loadingImg)");
        eng::Tweens::DelayedCall(engine().tweens(), kFillTime, allow).SetTarget(gameObject());
        return;
    }
    eng::Handle<eng::Image> image = loadingImg;
    eng::Tweens::To(
        engine().tweens(), [image] { return image ? image->fillAmount() : 1.0f; },
        [image](float v) {
            if (eng::Image* i = image.get()) i->setFillAmount(v);
        },
        1.0f, kFillTime)
        .SetTarget(bar->gameObject())
        .OnComplete(allow);
}

}  // namespace sb
