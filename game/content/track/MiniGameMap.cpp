#include "game/content/track/MiniGameMap.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/scene/Resources.h"

namespace sb {

namespace {

using nlohmann::json;

std::string Num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string At(const std::string& where, const char* key) { return where.empty() ? key : where + "." + key; }
std::string At(const std::string& where, size_t i) { return where + "[" + std::to_string(i) + "]"; }

// Reads the map file and turns every problem into a message naming the file and the element.
class Reader {
public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw std::runtime_error(source_ + ": " + (where.empty() ? "" : where + ": ") + what);
    }

    void OnlyKeys(const json& obj, const std::string& where, std::initializer_list<const char*> keys) const {
        if (!obj.is_object()) Fail(where, "must be an object, not " + obj.dump());
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool known = std::any_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; });
            if (!known) Fail(where, "unknown key \"" + it.key() + "\"");
        }
    }

    const json* Find(const json& obj, const char* key) const {
        auto it = obj.find(key);
        return it == obj.end() ? nullptr : &*it;
    }

    const json& Need(const json& obj, const std::string& where, const char* key) const {
        const json* v = Find(obj, key);
        if (!v) Fail(At(where, key), "is missing");
        return *v;
    }

    double Number(const json& v, const std::string& where, double lo, double hi) const {
        if (!v.is_number()) Fail(where, "must be a number, not " + v.dump());
        double d = v.get<double>();
        if (!std::isfinite(d)) Fail(where, "must be a finite number");
        if (d < lo || d > hi) Fail(where, Num(d) + " is outside " + Num(lo) + ".." + Num(hi));
        return d;
    }

    double NumberOr(const json& obj, const std::string& where, const char* key, double def, double lo,
                    double hi) const {
        const json* v = Find(obj, key);
        return v ? Number(*v, At(where, key), lo, hi) : def;
    }

    int Integer(const json& v, const std::string& where, int lo, int hi) const {
        if (!v.is_number_integer()) Fail(where, "must be a whole number, not " + v.dump());
        long long i = v.get<long long>();
        if (i < lo || i > hi) Fail(where, std::to_string(i) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
        return static_cast<int>(i);
    }

    std::vector<float> Numbers(const json& v, const std::string& where, size_t n, double lo, double hi) const {
        if (!v.is_array() || v.size() != n)
            Fail(where, "must be a list of " + std::to_string(n) + " numbers, not " + v.dump());
        std::vector<float> out;
        for (size_t i = 0; i < n; ++i) out.push_back(static_cast<float>(Number(v[i], At(where, i), lo, hi)));
        return out;
    }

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
        if (n[0] >= n[2] || n[1] >= n[3])
            Fail(where, "must be [xMin, zMin, xMax, zMax] with xMin < xMax and zMin < zMax");
        return {{n[0], n[1]}, {n[2], n[3]}};
    }

    static constexpr double kFar = 10000;

private:
    std::string source_;
};

std::string Pt(glm::vec2 p) { return "(" + Num(p.x) + ", " + Num(p.y) + ")"; }

}  // namespace

MiniGameMap MiniGameMap::Parse(const std::string& text, const std::string& source) {
    Reader r(source);
    json doc;
    try {
        doc = json::parse(text, nullptr, true, true);
    } catch (const json::exception& e) {  // a syntax error or a number too large for a double
        r.Fail("", std::string("not valid JSON: ") + e.what());
    }
    r.OnlyKeys(doc, "", {"name", "walker", "camera", "areas", "plots"});

    MiniGameMap map;
    map.source = source;
    if (const json* w = r.Find(doc, "walker")) {
        r.OnlyKeys(*w, "walker", {"speed", "gravity"});
        map.walkerSpeed = static_cast<float>(r.NumberOr(*w, "walker", "speed", map.walkerSpeed, 1, 100));
        map.walkerGravity = static_cast<float>(r.NumberOr(*w, "walker", "gravity", map.walkerGravity, -200, 0));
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
        if (!area.ground.Contains(area.start)) r.Fail(At(where, "start"), Pt(area.start) + " is outside the area's ground");
        if (!area.ground.Contains(area.pile)) r.Fail(At(where, "pile"), Pt(area.pile) + " is outside the area's ground");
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
        if (plot.id != static_cast<int>(i)) r.Fail(At(where, "id"), "plots must be listed in build order, 0 to 14");
        plot.site = r.Point(r.Need(p, where, "site"), At(where, "site"));
        if (const json* pad = r.Find(p, "pad")) plot.pad = r.Point(*pad, At(where, "pad"));
        plot.area = -1;
        for (int k = 0; k <= lastArea && plot.area < 0; ++k)
            if (map.areas[static_cast<size_t>(k)].ground.Contains(plot.site)) plot.area = k;
        if (plot.area < 0) r.Fail(At(where, "site"), Pt(plot.site) + " is in no area");
        if (!map.areas[static_cast<size_t>(plot.area)].ground.Contains(plot.site + plot.pad))
            r.Fail(At(where, "pad"), "the pay zone " + Pt(plot.site + plot.pad) + " leaves the site's area");
        if (plot.area > reachable)
            r.Fail(At(where, "site"), "lies in area " + std::to_string(plot.area) +
                                          ", which is still closed when this factory is built");
        if (const json* o = r.Find(p, "opensArea")) {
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
    if (!text) throw std::runtime_error(std::string(kFile) + ": cannot be read from " + resources.PathOf(kFile));
    return Parse(*text, kFile);
}

MiniGameMap::Rect MiniGameMap::Bounds() const {
    Rect b;
    if (areas.empty()) return b;
    b = areas.front().ground;
    for (const Area& a : areas) {
        b.min = glm::min(b.min, a.ground.min);
        b.max = glm::max(b.max, a.ground.max);
    }
    return b;
}

}  // namespace sb
