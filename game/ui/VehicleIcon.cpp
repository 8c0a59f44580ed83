/*
 * Draws vehicle pictures from tables of rounded rectangles. ShapesOf gives the shapes for an id in
 * fractions of a unit square, and Build turns each into an Image object, scaled to the requested
 * size and optionally moved up to make room for a name. Colours and names come from tables indexed
 * by the same id, so a new vehicle needs an entry in both as well as a case in ShapesOf. List
 * order matters, since later shapes are laid over earlier ones.
 */
#include "game/ui/VehicleIcon.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/VehicleId.h"

namespace sb {

namespace {

// One shape of a picture, in fractions of the picture's square (y up): centre, size, corner roundness
// (0 square .. 0.5 round), turn in degrees and colour.
struct Shape {
    // The centre is measured from the lower left corner, so (0.5, 0.5) is the middle. The
    // roundness is a fraction of the shorter side.
    float cx, cy, w, h, round, turn;
    glm::vec4 colour;
};

const glm::vec4 kDark{0.16f, 0.16f, 0.22f, 1.0f};
const glm::vec4 kHub{0.78f, 0.78f, 0.82f, 1.0f};
const glm::vec4 kSkin{1.0f, 0.80f, 0.60f, 1.0f};
const glm::vec4 kGlass{0.72f, 0.90f, 1.0f, 1.0f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kShirt{0.95f, 0.35f, 0.25f, 1.0f};

// Indexed by vehicle id, so the order must match kNames and the cases of ShapesOf.
const glm::vec4 kColours[VehicleId::Count] = {
    {1.00f, 0.55f, 0.15f, 1.0f},  // on foot
    {0.90f, 0.20f, 0.20f, 1.0f},  // car
    {0.20f, 0.45f, 0.95f, 1.0f},  // helicopter
    {0.85f, 0.30f, 0.75f, 1.0f},  // paraglider
    {0.65f, 0.40f, 0.20f, 1.0f},  // canoe
    {0.35f, 0.50f, 0.25f, 1.0f},  // armoured car
    {0.10f, 0.70f, 0.65f, 1.0f},  // bike
    {0.45f, 0.35f, 0.90f, 1.0f},  // snow vehicle
    {1.00f, 0.78f, 0.10f, 1.0f},  // kayak
    {0.95f, 0.60f, 0.10f, 1.0f},  // drilling machine
};

std::vector<Shape> ShapesOf(int id) {
    const glm::vec4 c = VehicleIcon::Colour(id);
    // Darkens only the colour channels; alpha stays 1 so the detail remains opaque.
    const glm::vec4 darker{c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, 1.0f};
    switch (id) {
        // The torso follows the limbs and covers their inner ends.
        case 0:  // a runner mid-stride
            return {{0.44f, 0.40f, 0.09f, 0.24f, 0.45f, 18, kDark},
                    {0.56f, 0.40f, 0.09f, 0.24f, 0.45f, -22, kDark},
                    {0.37f, 0.64f, 0.08f, 0.22f, 0.45f, -35, c},
                    {0.63f, 0.64f, 0.08f, 0.22f, 0.45f, 35, c},
                    {0.50f, 0.61f, 0.22f, 0.26f, 0.35f, 0, c},
                    {0.50f, 0.84f, 0.18f, 0.18f, 0.5f, 0, kSkin}};
        // Each hub shares its wheel's centre and must come after it, or the larger dark disc would
        // hide it. The wheels reach down to 0.365, below the body's lower edge at 0.46.
        case 1:  // a car from the side
            return {
                {0.50f, 0.67f, 0.42f, 0.18f, 0.45f, 0, c},    {0.50f, 0.67f, 0.30f, 0.10f, 0.3f, 0, kGlass},
                {0.50f, 0.55f, 0.78f, 0.18f, 0.45f, 0, c},    {0.29f, 0.45f, 0.17f, 0.17f, 0.5f, 0, kDark},
                {0.71f, 0.45f, 0.17f, 0.17f, 0.5f, 0, kDark}, {0.29f, 0.45f, 0.07f, 0.07f, 0.5f, 0, kHub},
                {0.71f, 0.45f, 0.07f, 0.07f, 0.5f, 0, kHub}};
        // The mast and the rotor share the cabin's x of 0.44. The struts span 0.395 to 0.465 in
        // height, overlapping both the cabin and the skid so that no gap shows.
        case 2:  // a helicopter
            return {
                {0.74f, 0.60f, 0.36f, 0.07f, 0.4f, 0, c},     {0.92f, 0.60f, 0.05f, 0.18f, 0.4f, 0, kDark},
                {0.44f, 0.58f, 0.44f, 0.28f, 0.5f, 0, c},     {0.54f, 0.61f, 0.14f, 0.14f, 0.5f, 0, kGlass},
                {0.44f, 0.76f, 0.04f, 0.08f, 0.0f, 0, kDark}, {0.44f, 0.80f, 0.84f, 0.04f, 0.5f, 0, kDark},
                {0.35f, 0.43f, 0.03f, 0.07f, 0.0f, 0, kDark}, {0.55f, 0.43f, 0.03f, 0.07f, 0.0f, 0, kDark},
                {0.45f, 0.39f, 0.52f, 0.035f, 0.5f, 0, kDark}};
        // The canopy comes after the lines and covers their upper ends.
        case 3:  // a paraglider: canopy, lines, pilot
            return {
                {0.34f, 0.66f, 0.02f, 0.28f, 0.0f, -22, kDark}, {0.66f, 0.66f, 0.02f, 0.28f, 0.0f, 22, kDark},
                {0.50f, 0.85f, 0.80f, 0.15f, 0.5f, 0, c},       {0.50f, 0.85f, 0.50f, 0.05f, 0.5f, 0, kWhite},
                {0.50f, 0.42f, 0.13f, 0.14f, 0.35f, 0, kShirt}, {0.50f, 0.53f, 0.10f, 0.10f, 0.5f, 0, kSkin}};
        // The hull comes after the paddler, hiding the bottom of the shirt so that the figure
        // seems to sit inside.
        case 4:  // a canoe with a paddler
            return {{0.50f, 0.56f, 0.13f, 0.13f, 0.35f, 0, kShirt},
                    {0.50f, 0.66f, 0.10f, 0.10f, 0.5f, 0, kSkin},
                    {0.48f, 0.56f, 0.035f, 0.50f, 0.5f, 50, kDark},
                    {0.30f, 0.41f, 0.08f, 0.12f, 0.4f, 50, kDark},
                    {0.50f, 0.45f, 0.82f, 0.13f, 0.5f, 0, c},
                    {0.50f, 0.48f, 0.60f, 0.04f, 0.5f, 0, darker}};
        // The barrel starts at x 0.56, under the turret that ends at 0.60, so the two look joined.
        // The hull in turn covers the turret's lower edge.
        case 5:  // an armoured car with a turret
            return {
                {0.72f, 0.70f, 0.32f, 0.045f, 0.3f, 0, kDark}, {0.45f, 0.68f, 0.30f, 0.13f, 0.3f, 0, darker},
                {0.50f, 0.53f, 0.80f, 0.20f, 0.15f, 0, c},     {0.25f, 0.41f, 0.16f, 0.16f, 0.5f, 0, kDark},
                {0.50f, 0.41f, 0.16f, 0.16f, 0.5f, 0, kDark},  {0.75f, 0.41f, 0.16f, 0.16f, 0.5f, 0, kDark}};
        // A white disc of 0.20 on a dark one of 0.30 leaves a tyre 0.05 thick. The discs are
        // opaque, so the frame has to follow them to stay visible.
        case 6:  // a bike: two wheels and a frame
            return {
                {0.28f, 0.45f, 0.30f, 0.30f, 0.5f, 0, kDark},  {0.72f, 0.45f, 0.30f, 0.30f, 0.5f, 0, kDark},
                {0.28f, 0.45f, 0.20f, 0.20f, 0.5f, 0, kWhite}, {0.72f, 0.45f, 0.20f, 0.20f, 0.5f, 0, kWhite},
                {0.50f, 0.57f, 0.42f, 0.05f, 0.5f, 0, c},      {0.40f, 0.51f, 0.05f, 0.26f, 0.5f, 38, c},
                {0.62f, 0.51f, 0.05f, 0.26f, 0.5f, -25, c},    {0.37f, 0.65f, 0.13f, 0.04f, 0.5f, 0, kDark},
                {0.67f, 0.66f, 0.04f, 0.14f, 0.5f, -15, kDark}};
        // The small turned piece at the right end of the long ski forms its tip.
        case 7:  // a snow vehicle on skis
            return {{0.42f, 0.47f, 0.48f, 0.09f, 0.3f, 0, kDark},
                    {0.50f, 0.57f, 0.62f, 0.18f, 0.4f, 0, c},
                    {0.68f, 0.71f, 0.13f, 0.12f, 0.3f, -20, kGlass},
                    {0.50f, 0.38f, 0.80f, 0.05f, 0.5f, 0, kDark},
                    {0.89f, 0.41f, 0.09f, 0.05f, 0.5f, 35, kDark}};
        // The blades sit on the ends of the shaft: half of its 0.80 length at 25 degrees is about
        // 0.36 across and 0.17 up, which from (0.50, 0.60) gives (0.86, 0.77) and (0.14, 0.43).
        // Changing the shaft's turn or length means moving both blades.
        case 8:  // a kayak with a double paddle
            return {
                {0.50f, 0.55f, 0.12f, 0.11f, 0.35f, 0, kShirt}, {0.50f, 0.65f, 0.10f, 0.10f, 0.5f, 0, kSkin},
                {0.50f, 0.60f, 0.80f, 0.035f, 0.5f, 25, kDark}, {0.14f, 0.43f, 0.10f, 0.06f, 0.4f, 25, kDark},
                {0.86f, 0.77f, 0.10f, 0.06f, 0.4f, 25, kDark},  {0.50f, 0.45f, 0.86f, 0.10f, 0.5f, 0, c},
                {0.50f, 0.48f, 0.18f, 0.04f, 0.5f, 0, kDark}};
        // Squares turned by 45 degrees appear as diamonds; the smaller one, set further right,
        // makes the bit taper.
        case 9:  // a drilling machine: body, cab and drill bit
            return {{0.40f, 0.38f, 0.52f, 0.10f, 0.5f, 0, kDark},
                    {0.40f, 0.53f, 0.46f, 0.24f, 0.2f, 0, c},
                    {0.32f, 0.59f, 0.13f, 0.10f, 0.2f, 0, kGlass},
                    {0.72f, 0.53f, 0.19f, 0.19f, 0.1f, 45, kHub},
                    {0.82f, 0.53f, 0.10f, 0.10f, 0.1f, 45, kHub}};
        // An unknown id has no shapes, so Build still returns a valid but empty picture.
        default:
            return {};
    }
}

}  // namespace

const char* VehicleIcon::ShortName(int id) {
    static const char* const kNames[VehicleId::Count] = {"RUN",   "CAR",  "HELI", "GLIDER", "CANOE",
                                                         "ARMOR", "BIKE", "SNOW", "KAYAK",  "DRILL"};
    return VehicleId::IsValid(id) ? kNames[id] : "";
}

// The range check keeps an invalid id from reading outside the table; such an id gets the dark
// colour.
glm::vec4 VehicleIcon::Colour(int id) { return VehicleId::IsValid(id) ? kColours[id] : kDark; }

eng::GameObject& VehicleIcon::Build(eng::Scene& scene, eng::Transform& parent, int id, float size,
                                    bool withLabel, std::vector<eng::Handle<eng::Image>>* images) {
    eng::GameObject& root = scene.CreateObject("Picture " + std::to_string(id), &parent);
    root.AddComponent<eng::RectTransform>().Stretch();
    // With a name under it the drawing moves up and shrinks a little.
    const float lift = withLabel ? 0.08f : 0.0f;
    const float fit = withLabel ? 0.86f : 1.0f;
    int n = 0;
    for (const Shape& s : ShapesOf(id)) {
        eng::GameObject& go = scene.CreateObject("Shape " + std::to_string(n++), &root.transform());
        auto& rt = go.AddComponent<eng::RectTransform>();
        // Shrinks about the middle, then lifts. With a label, a wheel at cy 0.45 lands at 0.5 -
        // 0.05 * 0.86 + 0.08 = 0.537.
        const float cx = 0.5f + (s.cx - 0.5f) * fit, cy = 0.5f + (s.cy - 0.5f) * fit + lift;
        // Anchored at the centre with a fixed size, so a turned shape keeps its proportions.
        rt.anchorMin = rt.anchorMax = {cx, cy};
        // A width of 0.17 at size 100 gives 17 units, or 14.62 with a label.
        rt.sizeDelta = {s.w * fit * size, s.h * fit * size};
        go.transform().setLocalEulerAngles({0.0f, 0.0f, s.turn});
        auto& image = go.AddComponent<eng::Image>();
        image.color = s.colour;
        // Uses the same factors as the size, so the corners keep their look at any scale. A round
        // of 0.5 gives half the shorter side, which turns a square into a circle.
        image.cornerRadius = s.round * std::min(s.w, s.h) * fit * size;
        image.raycastTarget = false;
        // Appends without clearing, so one list can gather the images of several pictures. The
        // name is a Text and is not added.
        if (images) images->emplace_back(&image);
    }
    if (withLabel) {
        eng::GameObject& label = scene.CreateObject("Name", &root.transform());
        auto& rt = label.AddComponent<eng::RectTransform>();
        rt.anchorMin = {0.0f, 0.02f};
        rt.anchorMax = {1.0f, 0.24f};
        // The anchors already span the name's band, so zero extra size makes the label fill it
        // exactly.
        rt.sizeDelta = {0.0f, 0.0f};
        auto& text = label.AddComponent<eng::Text>();
        text.text = ShortName(id);
        // Tied to the picture's size: 200 units give a font size of 34.
        text.fontSize = 0.17f * size;
        text.bold = true;
        text.wrap = false;
        text.color = kDark;
    }
    return root;
}

}  // namespace sb
