/*
 * Turns the factory map's JSON text into a checked MiniGameMap, failing on the first rule the text
 * breaks. Load fetches the text from the resources and hands it to Parse, which takes walker and
 * camera, then the areas, then the plots. Areas come before plots because each plot is placed in
 * one of them. Plots are read in build order, so a single pass can track which areas are open by
 * then. Bounds works on the areas of the resulting map.
 */
#include "game/content/track/MiniGameMap.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/scene/Resources.h"
#include "game/core/JsonReader.h"

namespace sb {

namespace {

using json = JsonReader::json;
constexpr auto Num = &JsonReader::Num;
std::string At(const std::string& where, const char* key) { return JsonReader::Join(where, key); }
std::string At(const std::string& where, size_t i) { return JsonReader::At(where, i); }

// The map's own elements on top of the shared reader: points, vectors and rectangles.
class Reader : public JsonReader {
public:
    using JsonReader::JsonReader;

    glm::vec2 Point(const json& v, const std::string& where) const {
        auto n = Numbers(v, where, 2, -kFar, kFar);
        return {n[0], n[1]};
    }

    glm::vec3 Vec3(const json& v, const std::string& where, double lo, double hi) const {
        auto n = Numbers(v, where, 3, lo, hi);
        return {n[0], n[1], n[2]};
    }

    MiniGameMap::Rect Rect(const json& v, const std::string& where) const {
        auto n = Numbers(v, where, 4, -kFar, kFar);
        // Equal edges are refused too, so a parsed rectangle has a width and depth above zero: [0,
        // 0, 0, 5] fails on x.
        if (n[0] >= n[2] || n[1] >= n[3])
            Fail(where, "must be [xMin, zMin, xMax, zMax] with xMin < xMax and zMin < zMax");
        return {{n[0], n[1]}, {n[2], n[3]}};
    }

    static constexpr double kFar = 10000;
};

std::string Pt(glm::vec2 p) { return "(" + Num(p.x) + ", " + Num(p.y) + ")"; }

}  // namespace

MiniGameMap MiniGameMap::Parse(const std::string& text, const std::string& source) {
    Reader r(source);
    json doc = r.Parse(text);
    // "name" is allowed at the top level but not kept in the map.
    r.OnlyKeys(doc, "", {"name", "walker", "camera", "areas", "plots"});

    MiniGameMap map;
    map.source = source;
    if (const json* w = r.Find(doc, "walker")) {
        r.OnlyKeys(*w, "walker", {"speed", "gravity"});
        // The class's default goes in as the fallback, so a default changed in the header holds
        // here as well.
        map.walkerSpeed = static_cast<float>(r.NumberOr(*w, "walker", "speed", map.walkerSpeed, 1, 100));
        map.walkerGravity =
            static_cast<float>(r.NumberOr(*w, "walker", "gravity", map.walkerGravity, -200, 0));
    }
    if (const json* c = r.Find(doc, "camera")) {
        r.OnlyKeys(*c, "camera", {"offset", "look"});
        if (const json* o = r.Find(*c, "offset")) map.cameraOffset = r.Vec3(*o, "camera.offset", -200, 200);
        if (const json* l = r.Find(*c, "look")) map.cameraLook = r.Vec3(*l, "camera.look", -200, 200);
    }

    const json& areas = r.Need(doc, "", "areas");
    if (!areas.is_array() || areas.empty() || areas.size() > 10)
        r.Fail("areas", "must be a list of 1 to 10 areas");
    for (size_t i = 0; i < areas.size(); ++i) {
        const std::string where = At("areas", i);
        const json& a = areas[i];
        r.OnlyKeys(a, where, {"ground", "start", "pile", "fence", "color"});
        Area area;
        area.ground = r.Rect(r.Need(a, where, "ground"), At(where, "ground"));
        area.start = r.Point(r.Need(a, where, "start"), At(where, "start"));
        area.pile = r.Point(r.Need(a, where, "pile"), At(where, "pile"));
        // The ground's edges count as inside, so a start exactly on the border passes.
        if (!area.ground.Contains(area.start))
            r.Fail(At(where, "start"), Pt(area.start) + " is outside the area's ground");
        if (!area.ground.Contains(area.pile))
            r.Fail(At(where, "pile"), Pt(area.pile) + " is outside the area's ground");
        // With three areas, 0 and 1 must each have a fence and 2 must have none.
        const bool last = i + 1 == areas.size();
        if (const json* f = r.Find(a, "fence")) {
            if (last) r.Fail(At(where, "fence"), "the last area has no next area to close off");
            area.fence = r.Rect(*f, At(where, "fence"));
        } else if (!last) {
            r.Fail(At(where, "fence"), "is missing: every area but the last closes the next one off");
        }
        if (const json* c = r.Find(a, "color")) area.color = r.Vec3(*c, At(where, "color"), 0, 1);
        map.areas.push_back(area);
    }

    const json& plots = r.Need(doc, "", "plots");
    if (!plots.is_array() || plots.size() != kPlots)
        r.Fail("plots", "must be a list of exactly " + std::to_string(kPlots) + " build plots");
    const int lastArea = static_cast<int>(map.areas.size()) - 1;
    int reachable = 0;  // the highest area open when the plot's turn comes
    for (size_t i = 0; i < plots.size(); ++i) {
        const std::string where = At("plots", i);
        const json& p = plots[i];
        r.OnlyKeys(p, where, {"id", "site", "pad", "opensArea", "maxSize", "size", "color", "chimneys"});
        Plot plot;
        plot.id = r.Integer(r.Need(p, where, "id"), At(where, "id"), 0, kPlots - 1);
        // Since id equals position, a plot's id can be used directly as its index in the parsed
        // list.
        if (plot.id != static_cast<int>(i))
            r.Fail(At(where, "id"), "plots must be listed in build order, 0 to 14");
        plot.site = r.Point(r.Need(p, where, "site"), At(where, "site"));
        if (const json* pad = r.Find(p, "pad")) plot.pad = r.Point(*pad, At(where, "pad"));
        // -1 marks "not found yet" and replaces the field's default of 0, which would pass for a
        // real area. The search stops at the first match, so a site on an edge shared by areas 0
        // and 1 belongs to 0.
        plot.area = -1;
        for (int k = 0; k <= lastArea && plot.area < 0; ++k)
            if (map.areas[static_cast<size_t>(k)].ground.Contains(plot.site)) plot.area = k;
        if (plot.area < 0) r.Fail(At(where, "site"), Pt(plot.site) + " is in no area");
        // Also checked when the file gives no pad: the default lies 7 below the site in z, so a
        // site at z = 5 on ground starting at z = 0 fails with its pad at z = -2.
        if (!map.areas[static_cast<size_t>(plot.area)].ground.Contains(plot.site + plot.pad))
            r.Fail(At(where, "pad"), "the pay zone " + Pt(plot.site + plot.pad) + " leaves the site's area");
        // Tested before this plot's own opensArea is applied, so a plot cannot stand in the area
        // it opens. If plot 3 is the first to open area 1, plot 4 may lie there but plot 3 may
        // not.
        if (plot.area > reachable)
            r.Fail(At(where, "site"), "lies in area " + std::to_string(plot.area) +
                                          ", which is still closed when this factory is built");
        if (const json* o = r.Find(p, "opensArea")) {
            // Needed first, because with a single area the range 1 to lastArea below would be
            // empty.
            if (lastArea < 1) r.Fail(At(where, "opensArea"), "there is only one area");
            plot.opensArea = r.Integer(*o, At(where, "opensArea"), 1, lastArea);
            reachable = std::max(reachable, plot.opensArea);
        }
        plot.maxSize = static_cast<float>(r.NumberOr(p, where, "maxSize", plot.maxSize, 0.5, 100));
        if (const json* s = r.Find(p, "size")) plot.size = r.Vec3(*s, At(where, "size"), 2, 30);
        if (const json* c = r.Find(p, "color")) plot.color = r.Vec3(*c, At(where, "color"), 0, 1);
        if (const json* c = r.Find(p, "chimneys")) plot.chimneys = r.Integer(*c, At(where, "chimneys"), 0, 3);
        map.plots.push_back(plot);
    }
    return map;
}

MiniGameMap MiniGameMap::Load(const eng::Resources& resources) {
    std::optional<std::string> text = resources.LoadText(kFile);
    if (!text)
        throw std::runtime_error(std::string(kFile) + ": cannot be read from " + resources.PathOf(kFile));
    return Parse(*text, kFile);
}

MiniGameMap::Rect MiniGameMap::Bounds() const {
    Rect b;
    if (areas.empty()) return b;
    // Growing from the first ground instead of the zero rectangle keeps the origin out of the
    // result: x ranges 10 to 20 and 20 to 40 give 10 to 40, not 0 to 40.
    b = areas.front().ground;
    for (const Area& a : areas) {
        b.min = glm::min(b.min, a.ground.min);
        b.max = glm::max(b.max, a.ground.max);
    }
    return b;
}

}  // namespace sb
