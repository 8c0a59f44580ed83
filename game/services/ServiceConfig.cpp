#include "game/services/ServiceConfig.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app/Log.h"

namespace sb {
namespace {

using nlohmann::json;

bool IsHexKey(const std::string& s) {
    if (s.size() != 8) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool IsAppToken(const std::string& s) {
    if (s.size() != 12) return false;
    for (char c : s)
        if (!(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c))))
            return false;
    return true;
}

// "" (not configured) or an http(s) address with a host.
bool IsAddress(const std::string& s) {
    if (s.empty()) return true;
    for (const char* scheme : {"http://", "https://"}) {
        const std::string p = scheme;
        if (s.rfind(p, 0) == 0 && s.size() > p.size() && s.find_first_of(" \t\r\n") == std::string::npos)
            return true;
    }
    return false;
}

bool IsNonEmpty(const std::string& s) { return !s.empty() && s.size() <= 256; }

// Reads one section; remembers the first fault and ignores everything after it.
class SectionReader {
public:
    SectionReader(const json& root, std::string section,
                  const std::function<std::string(const std::string&)>& origin)
        : section_(std::move(section)), origin_(origin) {
        auto it = root.find(section_);
        if (it == root.end()) {
            Fail("/" + section_, "the section \"" + section_ + "\" is missing");
        } else if (!it->is_object()) {
            Fail("/" + section_, "\"" + section_ + "\" must be an object");
        } else {
            object_ = &*it;
        }
    }

    // A fault names the field and its rule, never the value: it may be a key or a token.
    std::string String(const char* field, bool (*valid)(const std::string&), const char* rule) {
        const json* v = Field(field);
        if (!v) return {};
        if (!v->is_string() || !valid(v->get<std::string>())) {
            Fail(Pointer(field), Name(field) + " must be " + rule);
            return {};
        }
        return v->get<std::string>();
    }
    double Number(const char* field, double min, double max) {
        const json* v = Field(field);
        if (!v) return 0;
        if (!v->is_number() || v->get<double>() < min || v->get<double>() > max) {
            std::ostringstream rule;
            rule << Name(field) << " must be a number from " << min << " to " << max;
            Fail(Pointer(field), rule.str());
            return 0;
        }
        return v->get<double>();
    }
    int Int(const char* field, int min, int max) {
        const json* v = Field(field);
        if (!v) return 0;
        if (!v->is_number_integer() || v->get<int64_t>() < min || v->get<int64_t>() > max) {
            Fail(Pointer(field), Name(field) + " must be a whole number from " + std::to_string(min) +
                                     " to " + std::to_string(max));
            return 0;
        }
        return static_cast<int>(v->get<int64_t>());
    }
    bool Bool(const char* field) {
        const json* v = Field(field);
        if (!v) return false;
        if (!v->is_boolean()) {
            Fail(Pointer(field), Name(field) + " must be true or false");
            return false;
        }
        return v->get<bool>();
    }

    bool ok() const { return fault_.empty(); }
    // One line naming the file, the field and the rule.
    void Report(const char* service, const char* still = nullptr) const {
        if (!ok())
            eng::Log::Error("services config: " + fault_ + "; " + service + " switched off" +
                            (still ? std::string("; ") + still : std::string()));
    }

private:
    std::string Pointer(const char* field) const { return "/" + section_ + "/" + field; }
    std::string Name(const char* field) const { return "\"" + section_ + "." + field + "\""; }
    const json* Field(const char* field) {
        if (!ok() || !object_) return nullptr;
        auto it = object_->find(field);
        if (it == object_->end()) {
            Fail(Pointer(field), Name(field) + " is missing");
            return nullptr;
        }
        return &*it;
    }
    void Fail(const std::string& pointer, const std::string& what) {
        if (fault_.empty()) fault_ = origin_(pointer) + ": " + what;
    }

    std::string section_;
    const std::function<std::string(const std::string&)>& origin_;
    const json* object_ = nullptr;
    std::string fault_;
};

// Objects merge key by key; anything else in the overlay replaces the base.
void Overlay(json& base, const json& overlay) {
    for (auto it = overlay.begin(); it != overlay.end(); ++it) {
        if (it->is_object() && base.contains(it.key()) && base[it.key()].is_object()) {
            Overlay(base[it.key()], *it);
        } else {
            base[it.key()] = *it;
        }
    }
}

// Parses a settings file; nullopt with the reason when it is unreadable or not a JSON object.
std::optional<json> ReadFile(const std::string& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    json j = json::parse(text.str(), nullptr, false);
    if (j.is_discarded()) {
        why = "is not valid JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        why = "must hold a JSON object";
        return std::nullopt;
    }
    return j;
}

}  // namespace

ServiceConfig ServiceConfig::FromJson(const json& root, const std::string& buildAndroidKey,
                                      const std::function<std::string(const std::string&)>& origin) {
    ServiceConfig c;
    {
        SectionReader r(root, "ads", origin);
        Ads a;
        a.appKeyAndroid = r.String("appKeyAndroid", IsHexKey, "8 hexadecimal digits");
        a.appKeyIOS = r.String("appKeyIOS", IsHexKey, "8 hexadecimal digits");
        a.enableTestMode = r.Bool("enableTestMode");
        a.house.fillRate = static_cast<float>(r.Number("fillRate", 0, 1));
        a.house.loadSeconds = static_cast<float>(r.Number("loadSeconds", 0, 600));
        a.house.interstitialSeconds = static_cast<float>(r.Number("interstitialSeconds", 0, 120));
        a.house.rewardedSeconds = static_cast<float>(r.Number("rewardedSeconds", 0, 120));
        a.house.interstitialRevenue = r.Number("interstitialRevenue", 0, 100);
        a.house.rewardedRevenue = r.Number("rewardedRevenue", 0, 100);
        a.house.bannerRevenue = r.Number("bannerRevenue", 0, 100);
        a.appKeyTest = IsHexKey(buildAndroidKey) ? buildAndroidKey : a.appKeyAndroid;
        r.Report("ads");
        if (r.ok()) c.ads = a;
    }
    {
        SectionReader r(root, "appOpen", origin);
        AppOpen a;
        a.appOpenAdUnitID = r.String("appOpenAdUnitID", IsNonEmpty, "a text of 1 to 256 characters");
        a.fillRate = static_cast<float>(r.Number("fillRate", 0, 1));
        a.loadSeconds = static_cast<float>(r.Number("loadSeconds", 0, 600));
        a.seconds = static_cast<float>(r.Number("seconds", 0, 120));
        a.revenue = r.Number("revenue", 0, 100);
        r.Report("app-open ads");
        if (r.ok()) c.appOpen = a;
    }
    {
        SectionReader r(root, "attribution", origin);
        Attribution a;
        a.appToken = r.String("appToken", IsAppToken, "12 lowercase letters and digits");
        r.Report("attribution");
        if (r.ok()) c.attribution = a;
    }
    {
        SectionReader r(root, "analytics", origin);
        Analytics a;
        a.collectorUrl = r.String("collectorUrl", IsAddress, "\"\" or an http:// or https:// address");
        a.batchSize = r.Int("batchSize", 1, 1000);
        a.timeoutSeconds = static_cast<float>(r.Number("timeoutSeconds", 0.1, 120));
        a.maxBackoffSeconds = static_cast<float>(r.Number("maxBackoffSeconds", 1, 3600));
        a.maxFolderMegabytes = r.Int("maxFolderMegabytes", 1, 4096);
        r.Report("analytics upload", "events stay in the local log");
        if (r.ok()) c.analytics = a;
    }
    {
        SectionReader r(root, "remoteConfig", origin);
        RemoteConfig a;
        a.url = r.String("url", IsAddress, "\"\" or an http:// or https:// address");
        a.timeoutSeconds = static_cast<float>(r.Number("timeoutSeconds", 0.1, 120));
        r.Report("remote configuration");
        if (r.ok()) c.remoteConfig = a;
    }
    return c;
}

ServiceConfig ServiceConfig::Load(const std::string& resourcesPath, const std::string& dataPath) {
    const std::string buildPath = resourcesPath + "/" + kFile;
    std::string why;
    std::optional<json> build = ReadFile(buildPath, why);
    if (!build) {
        eng::Log::Error("services config: " + buildPath + " " + why + "; every service is off");
        return {};
    }
    std::string buildKey;
    if (auto ads = build->find("ads"); ads != build->end() && ads->is_object()) {
        auto key = ads->find("appKeyAndroid");
        if (key != ads->end() && key->is_string()) buildKey = key->get<std::string>();
    }

    json merged = *build;
    json overlay = json::object();
    const std::string overlayPath = dataPath + "/" + kFile;
    std::error_code ec;
    if (!dataPath.empty() && std::filesystem::exists(overlayPath, ec)) {
        std::optional<json> over = ReadFile(overlayPath, why);
        if (!over) {
            eng::Log::Error("services config: " + overlayPath + " " + why + "; every service is off");
            return {};
        }
        overlay = *over;
        Overlay(merged, overlay);
    }
    auto origin = [&](const std::string& pointer) {
        return overlay.contains(json::json_pointer(pointer)) ? overlayPath : buildPath;
    };
    return FromJson(merged, buildKey, origin);
}

}  // namespace sb
