/*
 * Switches the colours of the scene's cameras between two skies, with check true while the first
 * is current.
 */
#include "game/ui/TurnSky.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace sb {

// Does not apply material1; it only makes the first press go to material2 and hide the backdrop.
void TurnSky::Start() { check = true; }

void TurnSky::Apply(const SkyMaterial& sky) {
    for (eng::Camera* c : scene().FindObjectsOfType<eng::Camera>(true)) {
        c->skyTop = sky.top;
        c->skyHorizon = sky.horizon;
    }
}

void TurnSky::Btn_turnSky() {
    eng::GameObject* nui = Nui.get();
    if (check) {
        Apply(material2);
        if (nui) nui->SetActive(false);
        check = false;
    } else {
        Apply(material1);
        if (nui) nui->SetActive(true);
        check = true;
    }
}

}  // namespace sb
