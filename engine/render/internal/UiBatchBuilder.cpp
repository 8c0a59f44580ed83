/*
 * Turns the UI's draw items into one list of textured, coloured quads in window pixels. Build runs
 * BuildOnce, which sets up a Mapping for each run of items on one canvas and passes images and
 * labels on to be cut into quads; the quads keep the order of the items. Laid-out labels are
 * cached between frames and depend on the atlas generation, so a generation change during a pass
 * calls for a second one.
 */
#include "engine/render/internal/UiBatchBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/render/internal/GlyphAtlas.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eng {

// Local units of one draw item to window pixels: through the item's canvas layout, then the canvas'
// scale factor (screen space) or the canvas' transform and the 3D view (world space).
struct UiBatchBuilder::Mapping {
    // Changes with each item; the other fields hold for a whole canvas or the whole build.
    glm::mat3 toCanvas{1.0f};
    bool world = false;
    float scale = 1;
    glm::mat4 worldToClip{1.0f};
    float width = 0, height = 0;

    // False when the point is behind the camera.
    bool Pixel(glm::vec2 local, glm::vec2& out) const {
        glm::vec3 c = toCanvas * glm::vec3(local, 1.0f);
        if (!world) {
            // Canvas y grows upwards and window y downwards: at scale 2 in a window 1080 high,
            // (100, 50) lands on (200, 980).
            out = {c.x * scale, height - c.y * scale};
            return true;
        }
        glm::vec4 clip = worldToClip * glm::vec4(c.x, c.y, 0.0f, 1.0f);
        // A w of zero or less has no usable projection: the divide below would blow up or mirror
        // the point.
        if (clip.w <= 1e-5f) return false;
        out = {(clip.x / clip.w * 0.5f + 0.5f) * width, (0.5f - clip.y / clip.w * 0.5f) * height};
        return true;
    }
};

namespace {

// Clamps before scaling, as 1.2 * 255 = 306 would not fit a byte; 0.5 rounds to 128.
void PackColor(const glm::vec4& c, uint8_t (&out)[4]) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<uint8_t>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void UiBatchBuilder::AddQuad(const UiVertex (&v)[4], UiDrawList& out) {
    // Taken before the insert, so it is the index of the quad's first corner. With 8 vertices
    // present the indices are 8, 9, 10 and 8, 10, 11; the corners must therefore go round the quad
    // in order.
    uint32_t base = static_cast<uint32_t>(out.vertices.size());
    out.vertices.insert(out.vertices.end(), v, v + 4);
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + i);
    ++out.quads;
}

void UiBatchBuilder::AddImage(const Image& image, const UiRect& r, const Mapping& map, const glm::vec4& color,
                              UiDrawList& out) {
    // A side of zero would also divide by zero in pixelsPerUnit below. Negative sizes pass and are
    // measured by their absolute value.
    if (r.width == 0 || r.height == 0) return;
    float fill = image.fillAmount();
    if (fill <= 0) return;
    // Corners bottom-left, bottom-right, top-right, top-left (local units, y up).
    const glm::vec2 corners[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    glm::vec2 px[4];
    for (int i = 0; i < 4; ++i)
        if (!map.Pixel(corners[i], px[i])) return;
    // Measured on the projected bottom and left edges, because the shader works out its rounded
    // edge in pixels.
    float halfW = glm::length(px[1] - px[0]) * 0.5f, halfH = glm::length(px[3] - px[0]) * 0.5f;
    // The smaller scale of the two axes sets the radius. 200 x 100 units drawn at 400 x 200 pixels
    // give 2, so a radius of 8 becomes 16.
    float pixelsPerUnit = std::min(halfW * 2.0f / std::abs(r.width), halfH * 2.0f / std::abs(r.height));
    float radius = std::max(0.0f, image.cornerRadius) * pixelsPerUnit;
    // Method 0 tells the shader to skip the fill test, so a full image takes that path and the
    // enum values move up by one.
    float method = fill >= 1.0f ? 0.0f : static_cast<float>(static_cast<int>(image.fillMethod) + 1);
    glm::vec4 shape(halfW, halfH, radius, 0.0f);
    glm::vec4 fillParams(method, fill, static_cast<float>(image.fillOrigin),
                         image.fillClockwise ? 1.0f : 0.0f);
    // Local pixel coordinates from the centre, y down: the bottom edge is at +halfH.
    const glm::vec2 local[4] = {{-halfW, halfH}, {halfW, halfH}, {halfW, -halfH}, {-halfW, -halfH}};
    UiVertex v[4];
    uint8_t packed[4];
    PackColor(color, packed);
    for (int i = 0; i < 4; ++i) {
        v[i] = UiVertex{px[i], glm::vec2(0.0f), local[i], shape, fillParams, {}};
        std::copy(packed, packed + 4, v[i].color);
    }
    AddQuad(v, out);
}

void UiBatchBuilder::AddText(const Text& text, const UiRect& r, const Mapping& map, const glm::vec4& color,
                             UiDrawList& out) {
    if (!atlas_ || text.text.empty() || text.fontSize <= 0) return;
    // Pixels per local unit along the rect's own axes.
    glm::vec2 o, ex, ey;
    // Probes the rect's top-left corner, one unit to the right and one unit down, the directions
    // in which the text layout counts.
    if (!map.Pixel({r.x, r.y + r.height}, o) || !map.Pixel({r.x + 1.0f, r.y + r.height}, ex) ||
        !map.Pixel({r.x, r.y + r.height - 1.0f}, ey))
        return;
    float sx = glm::length(ex - o), sy = glm::length(ey - o);
    // Both scales are divisors when glyph corners are turned back into local units.
    if (sx < 1e-6f || sy < 1e-6f) return;

    TextStyle style;
    style.family = text.font.empty() ? "DejaVuSans" : text.font;
    style.bold = text.bold;
    // Glyphs are requested at their size on screen: font size 24 at 1.5 pixels per unit asks for
    // 36.
    style.pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * sy)));
    // Alignments are numbered row by row, three to a row: 5 gives horizontal 2 (right) and
    // vertical 1 (middle).
    int a = static_cast<int>(text.alignment);
    style.horizontal = a % 3;
    style.vertical = a / 3;
    style.wrap = text.wrap;
    glm::vec2 box(std::abs(r.width) * sx, std::abs(r.height) * sy);

    // Keyed by the label's address, so everything the layout depends on is compared below, not
    // just the text. A label without inked glyphs is laid out again each time.
    CachedText& cache = textCache_[&text];
    if (cache.generation != atlas_->generation() || cache.text != text.text || cache.box != box ||
        cache.style.pixelSize != style.pixelSize || cache.style.bold != style.bold ||
        cache.style.horizontal != style.horizontal || cache.style.vertical != style.vertical ||
        cache.style.wrap != style.wrap || cache.style.family != style.family || cache.glyphs.empty()) {
        cache.text = text.text;
        cache.style = style;
        cache.box = box;
        cache.glyphs.clear();
        TextLayout::Layout(*atlas_, text.text, style, box, cache.glyphs);
        cache.generation = atlas_->generation();
    }
    cache.usedFrame = frame_;

    // Unrotated screen text lands on whole pixels, so glyphs stay crisp.
    bool axisAligned = !map.world && std::abs(ex.y - o.y) < 1e-4f && std::abs(ey.x - o.x) < 1e-4f;
    // The step from the corner to its nearest whole pixel: (10.3, 20.6) gives (-0.3, 0.4), added
    // to every glyph corner alike.
    glm::vec2 snap = axisAligned ? glm::floor(o + 0.5f) - o : glm::vec2(0.0f);
    const glm::vec4 shape(0, 0, 0, 1.0f);
    auto emit = [&](glm::vec2 shift, const glm::vec4& tint) {
        // One colour for every glyph of the label: packed once, not per corner.
        uint8_t packed[4];
        PackColor(tint, packed);
        for (const PlacedGlyph& g : cache.glyphs) {
            const glm::vec2 gp[4] = {
                {g.min.x, g.max.y}, {g.max.x, g.max.y}, {g.max.x, g.min.y}, {g.min.x, g.min.y}};
            const glm::vec2 uv[4] = {
                {g.uv0.x, g.uv1.y}, {g.uv1.x, g.uv1.y}, {g.uv1.x, g.uv0.y}, {g.uv0.x, g.uv0.y}};
            UiVertex v[4];
            bool visible = true;
            for (int i = 0; i < 4 && visible; ++i) {
                // Layout pixels go back to local units and through the mapping again, which is how
                // rotation and perspective reach the glyphs. A corner behind the camera drops that
                // glyph only.
                glm::vec2 local(r.x + gp[i].x / sx, r.y + r.height - gp[i].y / sy);
                glm::vec2 p(0.0f);
                visible = map.Pixel(local, p);
                v[i] = UiVertex{p + shift, uv[i], glm::vec2(0.0f), shape, glm::vec4(0.0f), {}};
                std::copy(packed, packed + 4, v[i].color);
            }
            if (visible) AddQuad(v, out);
        }
    };
    if (text.shadowColor.a > 0.0f) {
        // The offset along the rect's own axes (ey points one unit down).
        const glm::vec2 shift = (ex - o) * text.shadowOffset.x - (ey - o) * text.shadowOffset.y;
        // Rounded apart from snap, so the shadow too stays on whole pixels: an offset of 1.4
        // pixels becomes 1.
        const glm::vec2 whole = axisAligned ? glm::floor(shift + 0.5f) : shift;
        emit(snap + whole, glm::vec4(glm::vec3(text.shadowColor), text.shadowColor.a * color.a));
    }
    // Comes after the shadow so that the text is drawn over it.
    emit(snap, color);
}

bool UiBatchBuilder::BuildOnce(const std::vector<UiSystem::DrawItem>& items, int width, int height,
                               const DrawList* scene, UiDrawList& out) {
    out.Clear();
    // Compared at the end: if the atlas has changed by then, quads written earlier in this pass
    // may hold outdated texture coordinates.
    uint64_t generation = atlas_ ? atlas_->generation() : 0;
    const Canvas* lastCanvas = nullptr;
    Mapping map;
    map.width = static_cast<float>(width);
    map.height = static_cast<float>(height);
    bool canvasDrawable = false;
    for (const UiSystem::DrawItem& item : items) {
        if (!item.graphic || !item.canvas) continue;
        if (item.canvas != lastCanvas) {
            lastCanvas = item.canvas;
            map.world = !item.canvas->isScreenSpace();
            // A world-space canvas needs a camera. This test also guarantees that scene is not
            // null where its matrix is read.
            canvasDrawable = !map.world || (scene && scene->hasCamera);
            if (map.world && canvasDrawable)
                map.worldToClip = scene->viewProjection * item.canvas->transform().localToWorldMatrix();
            map.scale = map.world ? 1.0f : item.canvas->ScaleFactor(width, height);
        }
        if (!canvasDrawable || item.alpha <= 0.0f) continue;
        map.toCanvas = item.node.toCanvas;
        const glm::vec4& tint = item.tint;
        // The graphic gives only its RGB here; alpha is item.alpha times the tint's, so 0.5 and
        // 0.5 make 0.25.
        glm::vec4 color(glm::vec3(item.graphic->color) * glm::vec3(tint), item.alpha * tint.a);
        if (color.a <= 0.0f) continue;
        if (item.kind == UiSystem::GraphicKind::Image)
            AddImage(*static_cast<const Image*>(item.graphic), item.node.local, map, color, out);
        else if (item.kind == UiSystem::GraphicKind::Text)
            AddText(*static_cast<const Text*>(item.graphic), item.node.local, map, color, out);
    }
    // One texture and one program serve every quad, so the whole UI is a single batch.
    if (!out.indices.empty()) out.batches.push_back({0, static_cast<int>(out.indices.size())});
    return !atlas_ || atlas_->generation() == generation;
}

void UiBatchBuilder::Build(const std::vector<UiSystem::DrawItem>& items, int width, int height,
                           const DrawList* scene, UiDrawList& out) {
    // Advanced once for both passes, so a label stamped in either one survives the clean-up below.
    ++frame_;
    // When the atlas ran full mid-frame, earlier glyphs point at cleared space: lay out once more.
    if (!BuildOnce(items, width, height, scene, out)) BuildOnce(items, width, height, scene, out);
    // Forget labels that were not drawn this frame (destroyed or hidden).
    for (auto it = textCache_.begin(); it != textCache_.end();)
        it = it->second.usedFrame == frame_ ? std::next(it) : textCache_.erase(it);
}

}  // namespace eng
