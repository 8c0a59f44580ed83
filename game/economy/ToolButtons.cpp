/*
 * Turns a template into a row of numbered buttons that share one click handler. Labels count from
 * 1 while the handler gets an index from 0, so the button labelled 3 calls onClick(2).
 */
#include "game/economy/ToolButtons.h"

#include <string>

#include "engine/app/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace sb {

int ToolButtons::Build(eng::Component& owner, const eng::Resources::Template& make, int count,
                       std::function<void(int)> onClick) {
    // A count of zero or less needs no template and returns 0 without an error.
    if (count > 0 && !make) {
        eng::Log::Error("developer tool on \"" + owner.gameObject().name() +
                        "\": no template button (field Ob)");
        return 0;
    }
    int made = 0;
    for (int i = 0; i < count; ++i) {
        eng::GameObject& copy = make(owner.scene(), &owner.transform());
        copy.setName("Button " + std::to_string(i + 1));
        if (eng::Text* label = copy.GetComponentInChildren<eng::Text>(true))
            label->text = std::to_string(i + 1);
        eng::Button* button = copy.GetComponent<eng::Button>();
        if (!button) {
            eng::Log::Error("developer tool on \"" + owner.gameObject().name() +
                            "\": the template (field Ob) made no button");
            // The copy stays under the owner and its number is used up, but it is not counted.
            continue;
        }
        // Captured by value, because clicks come after Build has returned.
        button->onClick.AddListener([onClick, i] { onClick(i); });
        ++made;
    }
    return made;
}

}  // namespace sb
