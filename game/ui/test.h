#pragma once
// test: a developer switch between two animated objects: each button shows one, sets the other's
// animation status to 1 and hides the other one a second later.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

namespace sb {

class test : public eng::Component {
public:
    eng::Handle<eng::Animator> animator1;
    eng::Handle<eng::Animator> animator2;
    eng::Handle<eng::GameObject> game1;
    eng::Handle<eng::GameObject> game2;

    void Btn_Set1();
    void Btn_Set2();
    void SetOff();   // hides game2
    void SetOff2();  // hides game1

    void Awake() override;
};

}  // namespace sb
