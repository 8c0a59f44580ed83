/*
 * Draws each currency picture as a stack of plain rounded images with one text glyph on top, so no
 * texture is needed. The outer shape is placed in the caller's parent, and the inner shapes and
 * the glyph are its children, so moving the returned object moves the whole picture. All inner
 * measures are fractions of the one size passed in.
 */
#include "game/ui/CurrencyIcon.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sb {

namespace {

eng::GameObject& Shape(eng::Scene& scene, eng::Transform& parent, const std::string& name, glm::vec2 anchor,
                       glm::vec2 size, glm::vec4 colour, float radius, glm::vec2 offset = {0, 0}) {
    eng::GameObject& go = scene.CreateObject(name, &parent);
    auto& rt = go.AddComponent<eng::RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = size;
    rt.setAnchoredPosition(offset);
    auto& image = go.AddComponent<eng::Image>();
    image.color = colour;
    image.cornerRadius = radius;
    image.raycastTarget = false;
    return go;
}

// The label fills its parent, and wrapping is off so that the glyph is never broken onto another
// line in a small icon.
void Mark(eng::Scene& scene, eng::Transform& parent, const char* text, float fontSize, glm::vec4 colour) {
    eng::GameObject& go = scene.CreateObject("Mark", &parent);
    go.AddComponent<eng::RectTransform>().Stretch();
    auto& label = go.AddComponent<eng::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.bold = true;
    label.wrap = false;
    label.color = colour;
}

}  // namespace

eng::GameObject& CurrencyIcon::Coin(eng::Scene& scene, eng::Transform& parent, const std::string& name,
                                    glm::vec2 anchor, float size, glm::vec2 offset) {
    // A radius of half the side turns a square into a disc: size 100 gives a 100-unit rim, an
    // 80-unit face with radius 40 and a star of font size 55.
    eng::GameObject& coin =
        Shape(scene, parent, name, anchor, {size, size}, {0.85f, 0.58f, 0.05f, 1.0f}, size * 0.5f, offset);
    Shape(scene, coin.transform(), "Face", {0.5f, 0.5f}, {size * 0.8f, size * 0.8f},
          {1.0f, 0.80f, 0.15f, 1.0f}, size * 0.4f);
    Mark(scene, coin.transform(), "\xE2\x98\x85", size * 0.55f, {0.80f, 0.50f, 0.0f, 1.0f});  // a star
    return coin;
}

eng::GameObject& CurrencyIcon::Bill(eng::Scene& scene, eng::Transform& parent, const std::string& name,
                                    glm::vec2 anchor, float width, glm::vec2 offset) {
    // For width 100 the note is 100 by 60, the face 88 by 48 (12 off each side length), and the
    // seal a 37.2-unit disc with radius 18.6.
    const glm::vec2 size{width, width * 0.6f};
    eng::GameObject& bill =
        Shape(scene, parent, name, anchor, size, {0.13f, 0.55f, 0.25f, 1.0f}, width * 0.08f, offset);
    Shape(scene, bill.transform(), "Face", {0.5f, 0.5f}, size - glm::vec2(width * 0.12f),
          {0.45f, 0.82f, 0.45f, 1.0f}, width * 0.05f);
    Shape(scene, bill.transform(), "Seal", {0.5f, 0.5f}, glm::vec2(size.y * 0.62f),
          {0.13f, 0.55f, 0.25f, 1.0f}, size.y * 0.31f);
    Mark(scene, bill.transform(), "$", size.y * 0.5f, {0.85f, 1.0f, 0.85f, 1.0f});
    return bill;
}

}  // namespace sb
