#pragma once
// ToolLvUp: the developer panel's level jumps. At scene start it builds `lv` buttons from the template `Ob`
// under its object; button i makes i + 1 the template and display level and reloads the race scene.
// GetCoin gives 1000 coins.
#include "engine/scene/Component.h"
#include "engine/scene/Resources.h"

namespace sb {

class ToolLvUp : public eng::Component {
public:
    static constexpr int kRaceScene = 1;  // build index of "Playing"
    static constexpr int kGift = 1000;

    eng::Resources::Template Ob;  // builds one button (an object with an eng::Button) under a parent
    int lv = 0;

    void Onclick(int index);
    void GetCoin();

    void Start() override;
};

}  // namespace sb
