#pragma once
// Image: a coloured rect, optionally with a named sprite and rounded corners, drawn partly by its fill
// amount (a bar filling sideways or upwards, or a clock-hand sweep).
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

class Image : public Graphic {
public:
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    static constexpr int kOriginLeft = 0, kOriginRight = 1, kOriginBottom = 0, kOriginTop = 1;

    std::string sprite;  // sprite name; empty draws a plain colour
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360
    float cornerRadius = 0;     // canvas units
    bool preserveAspect = false;

    // 1 draws the whole image (the default), 0 nothing.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

private:
    float fillAmount_ = 1;
};

}  // namespace eng
