/*
 * Turns template paths into object trees and reads text files from the resources folder. Has and
 * Instantiate both resolve a path through Lookup. Instantiate runs the template inside a scene
 * construction and, on a std::exception, takes out what was added and leaves the reason in
 * lastError_.
 */
#include "engine/scene/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/app/Log.h"
#include "engine/scene/Scene.h"

namespace eng {

void Resources::Register(const std::string& path, Template t) { templates_[path] = std::move(t); }
void Resources::AddProvider(Provider p) { providers_.push_back(std::move(p)); }

// Registered templates win over providers, and the first provider that answers ends the search.
std::optional<Resources::Template> Resources::Lookup(const std::string& path) const {
    if (auto it = templates_.find(path); it != templates_.end()) return it->second;
    for (auto& p : providers_)
        if (auto t = p(path)) return t;
    return std::nullopt;
}

bool Resources::Has(const std::string& path) const { return Lookup(path).has_value(); }

GameObject* Resources::Instantiate(const std::string& path, Scene& scene, Transform* parent) {
    lastError_.clear();
    auto t = Lookup(path);
    if (!t) {
        lastError_ = "no resource template \"" + path + "\"";
        Log::Error(lastError_);
        return nullptr;
    }
    // Objects made before a failure are removed again, so broken content leaves nothing half-built.
    size_t before = scene.objects().size();
    std::vector<GameObject*> existing;
    existing.reserve(before);
    for (auto& o : scene.objects()) existing.push_back(o.get());
    scene.BeginConstruction();
    GameObject* root = nullptr;
    try {
        root = &(*t)(scene, parent);
    } catch (const std::exception& e) {
        lastError_ = e.what();
        Log::Error(lastError_);
        std::vector<GameObject*> made;
        for (auto& o : scene.objects())
            if (std::find(existing.begin(), existing.end(), o.get()) == existing.end())
                made.push_back(o.get());
        // DestroyImmediate frees a whole subtree, so only the topmost new objects are passed to
        // it. If A and its child B were made under an older object, only A qualifies; B's pointer
        // would dangle after A went.
        std::vector<GameObject*> roots;
        for (auto* o : made) {
            Transform* p = o->transform().parent();
            if (!p || std::find(made.begin(), made.end(), &p->gameObject()) == made.end()) roots.push_back(o);
        }
        for (auto* o : roots) scene.DestroyImmediate(*o);
        root = nullptr;
    }
    // Closing after the cleanup keeps removed components from waking, since their queued handles
    // now give nullptr.
    scene.EndConstruction();
    return root;
}

std::optional<std::string> Resources::LoadText(const std::string& relative) const {
    std::ifstream in(PathOf(relative), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

}  // namespace eng
