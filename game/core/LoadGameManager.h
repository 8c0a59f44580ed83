#pragma once
// LoadGameManager: the loading screen. It loads the race scene "Playing" in the background with its
// activation held back, fills the loading bar over 3 s and then lets the race scene in.
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Image;
struct AsyncOperation;
}  // namespace eng

namespace sb {

class LoadGameManager : public eng::Component {
public:
    static constexpr float kFillTime = 3.0f;

    eng::Handle<eng::Image> loadingImg;              // the loading bar
    std::shared_ptr<eng::AsyncOperation> asyncLoad;  // the pending load of "Playing"

    void LoadScene();
    void Start() override { LoadScene(); }
};

}  // namespace sb
