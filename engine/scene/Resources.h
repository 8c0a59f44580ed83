#pragma once
// Resources: object templates by path ("Level/Level 3"), instantiated as object trees, and the data
// resources folder. Owned by Engine; instantiated objects belong to the scene they are built in.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class GameObject;
class Scene;
class Transform;

class Resources {
public:
    // A template builds its tree in the scene (under parent when given) and returns the root. It may throw
    // std::exception to report broken content; Instantiate then cleans up and reports it.
    using Template = std::function<GameObject&(Scene&, Transform* parent)>;
    // Lists the template paths a provider can build, so providers can serve families of paths.
    using Provider = std::function<std::optional<Template>(const std::string& path)>;

    void Register(const std::string& path, Template t);
    // Providers are asked, in order, for paths that are not registered one by one.
    void AddProvider(Provider p);
    bool Has(const std::string& path) const;

    // Builds the template inside a construction (Awake after the whole tree is wired). Returns nullptr
    // and keeps the reason in lastError() when the path is unknown or the content is broken.
    GameObject* Instantiate(const std::string& path, Scene& scene, Transform* parent = nullptr);
    const std::string& lastError() const { return lastError_; }

    void setRoot(std::string folder) { root_ = std::move(folder); }
    const std::string& root() const { return root_; }
    // Full path of a file in the resources folder.
    std::string PathOf(const std::string& relative) const { return root_ + "/" + relative; }
    // Reads a resource file as text; nullopt when it is missing or unreadable.
    std::optional<std::string> LoadText(const std::string& relative) const;

private:
    std::optional<Template> Lookup(const std::string& path) const;

    std::map<std::string, Template> templates_;
    std::vector<Provider> providers_;
    std::string root_ = ".";
    std::string lastError_;
};

}  // namespace eng
