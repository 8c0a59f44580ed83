#pragma once
// Canvas: the root of a UI tree. Screen-space canvases cover the screen and are drawn and hit in sorting
// order; a CanvasScaler on the same object sets the reference units. Canvases below another canvas act as
// plain layout nodes of the outer one.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace eng {

class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Higher orders draw over lower ones and get the pointer first.
    int sortingOrder = 0;
    // Camera-space canvases: distance in front of the camera they are drawn at.
    float planeDistance = 100;

    bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
    // True when no ancestor carries a Canvas.
    bool isRootCanvas() const;

    // Screen pixels per canvas unit: the CanvasScaler's (when present and enabled), else 1.
    float ScaleFactor(int screenWidth, int screenHeight) const;
    float ScaleFactor() const;  // the app's current screen
    // The canvas size in its units.
    glm::vec2 CanvasSize(int screenWidth, int screenHeight) const;
    glm::vec2 CanvasSize() const;
    // Window pixels (origin top-left, y down) to canvas units (origin bottom-left, y up).
    glm::vec2 ScreenToCanvas(float x, float y, int screenWidth, int screenHeight) const;

    // A canvas is listed with the UI system from its first activation to its destruction, so that drawing
    // and hit tests never search the scenes for canvases.
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace eng
