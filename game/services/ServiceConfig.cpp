/*
 * Turns one or two JSON settings files into a struct of optional sections. Load parses the build's
 * file, merges the data folder's file into a copy of it and hands the result to FromJson, which
 * runs one SectionReader per section. A fault is noted in a list and then thrown as
 * JsonReader::Stop; the section readers catch it, so a bad field costs its own section, while a
 * file that fails to parse costs them all. The origin callback travels alongside the merged tree,
 * so that a message can still name the file a value came from.
 */
#include "game/services/ServiceConfig.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app/Log.h"
#include "game/core/JsonReader.h"

namespace sb {
namespace {

using nlohmann::json;

// The cast matters: the character tests of cctype are undefined for a negative char, which a byte
// above 127 becomes where char is signed. Both letter cases pass.
bool IsHexKey(const std::string& s) {
    if (s.size() != 8) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Stricter than the key test above: a single uppercase letter refuses the whole token.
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

using Origin = std::function<std::string(const std::string& element)>;

// Reads one section, each element with the reader of the file it came from; the first fault is noted and
// stops the section. A fault names the element and its rule and never quotes a text, which may be a key or
// a token; only a number out of its range is told.
class SectionReader {
public:
    // Keeps a reference to the origin callback and a pointer into the root, so both must outlive
    // the reader. A missing section, or one that is not an object, counts as the section's one
    // fault.
    SectionReader(const json& root, std::string section, const Origin& origin)
        : section_(std::move(section)), origin_(origin) {
        const JsonReader r = Reader(section_);
        try {
            const json& v = r.Need(root, "", section_.c_str());
            if (!v.is_object()) r.Fail(section_, "must be an object");
            // Stays null after a fault, which is why every read asks ok() before it follows the
            // pointer.
            object_ = &v;
        } catch (const JsonReader::Stop&) {
        }
    }

    std::string String(const char* field, bool (*valid)(const std::string&), const char* rule) {
        return Read<std::string>(field, [&](const JsonReader& r, const json& v, const std::string& where) {
            // The type is tested first because get on a value that is no string throws a JSON
            // exception, which the handler for Stop would not catch. The message carries the rule
            // alone, not the value.
            if (!v.is_string() || !valid(v.get<std::string>())) r.Fail(where, std::string("must be ") + rule);
            return v.get<std::string>();
        });
    }
    double Number(const char* field, double min, double max) {
        return Read<double>(field, [&](const JsonReader& r, const json& v, const std::string& where) {
            if (!v.is_number()) r.Fail(where, "must be a number");
            return r.Number(v, where, min, max);
        });
    }
    int Int(const char* field, int min, int max) {
        return Read<int>(field, [&](const JsonReader& r, const json& v, const std::string& where) {
            // Judged by how the number is written: 20 passes, while 20.0 parses as a
            // floating-point number and is refused.
            if (!v.is_number_integer()) r.Fail(where, "must be a whole number");
            return r.Integer(v, where, min, max);
        });
    }
    // A field the file may leave out: `fallback` then.
    int Int(const char* field, int min, int max, int fallback) {
        // After an earlier fault this goes on to the plain Int, which returns 0 without touching
        // the object. A field that is present gets no leniency: null or a number out of range is a
        // fault, not a reason for the fallback.
        if (ok() && !object_->contains(field)) return fallback;
        return Int(field, min, max);
    }
    bool Bool(const char* field) {
        return Read<bool>(field, [&](const JsonReader& r, const json& v, const std::string& where) {
            if (!v.is_boolean()) r.Fail(where, "must be true or false");
            return v.get<bool>();
        });
    }

    bool ok() const { return fault_.empty(); }
    // The fault into `problems` when given, else one log line naming the service it switched off.
    void Report(const char* service, std::vector<std::string>* problems, const char* still = nullptr) const {
        // Silent for a good section. The text in `still` goes only into the log line; a caller
        // that collects problems gets the bare fault.
        if (ok()) return;
        if (problems) {
            problems->push_back(fault_.front());
        } else {
            eng::Log::Error("services config: " + fault_.front() + "; " + service + " switched off" +
                            (still ? std::string("; ") + still : std::string()));
        }
    }

private:
    // Made anew for each element, since two fields of one section may come from different files.
    // All these readers share fault_.
    JsonReader Reader(const std::string& element) { return JsonReader(origin_(element), fault_); }
    // The field's value through `read`; T{} once the section has a fault (nothing more is read then).
    template <class T, class F>
    T Read(const char* field, F read) {
        // The empty value is only a filler that lets the caller run through its remaining fields;
        // it must test ok() before it uses any of them.
        if (!ok()) return T{};
        const std::string where = JsonReader::Join(section_, field);
        const JsonReader r = Reader(where);
        try {
            return read(r, r.Need(*object_, section_, field), where);
        } catch (const JsonReader::Stop&) {
            return T{};
        }
    }

    std::string section_;
    const Origin& origin_;
    const json* object_ = nullptr;
    std::vector<std::string> fault_;  // at most one
};

// Objects merge key by key; anything else in the overlay replaces the base.
void Overlay(json& base, const json& overlay) {
    // With a base of {"ads": {"fillRate": 1, "loadSeconds": 2}} and an overlay of {"ads":
    // {"fillRate": 0}}, the recursion changes fillRate to 0 and keeps loadSeconds at 2. Keys new
    // to the base are added. A null in the overlay replaces the value like any other, it does not
    // remove the key.
    for (auto it = overlay.begin(); it != overlay.end(); ++it) {
        if (it->is_object() && base.contains(it.key()) && base[it.key()].is_object()) {
            Overlay(base[it.key()], *it);
        } else {
            base[it.key()] = *it;
        }
    }
}

// The object in a settings file, or nullopt with the fault logged.
std::optional<json> ReadFile(const std::string& path) {
    std::vector<std::string> problems;
    std::optional<json> j;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        JsonReader(path, problems).Note("", "cannot be read");
    } else {
        std::stringstream text;
        text << in.rdbuf();
        j = ServiceConfig::ParseFile(text.str(), path, problems);
    }
    // Both ways to fail, unreadable and unparsable, end here with an empty result and a line in
    // `problems`.
    for (const std::string& p : problems) eng::Log::Error("services config: " + p + "; every service is off");
    return j;
}

}  // namespace

// Callers may use object functions such as find on the result without a check, since any other
// kind of root is turned into a fault here.
std::optional<json> ServiceConfig::ParseFile(const std::string& text, const std::string& file,
                                             std::vector<std::string>& problems) {
    const JsonReader reader(file, problems);
    try {
        json j = reader.Parse(text, false);  // the format has no comments
        if (!j.is_object()) reader.Fail("", "must hold a JSON object");
        return j;
    } catch (const JsonReader::Stop&) {
        // The parser's reason may quote the text it last read, which may be a key.
        std::string& line = problems.back();
        // Depends on the wording of the parser's message: everything from "; last read" on is cut,
        // and the position and reason before it stay. If that wording changes, this search must
        // change with it, or text from the file reaches the log.
        if (size_t at = line.find("; last read"); at != std::string::npos) line.erase(at);
        return std::nullopt;
    }
}

// Each block fills a local struct, reports, and copies it into the result only when the whole
// section was good, so a half-read section never gets out. The sections do not affect each other:
// a bad "ads" still leaves "analytics" usable.
ServiceConfig ServiceConfig::FromJson(const json& root, const std::string& buildAndroidKey,
                                      const Origin& origin, std::vector<std::string>* problems) {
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
        // Suppose the build has key A and the data folder lays key B over it: appKeyAndroid is B
        // and the test key stays A. A build key that is empty or malformed gives way to the merged
        // one.
        a.appKeyTest = IsHexKey(buildAndroidKey) ? buildAndroidKey : a.appKeyAndroid;
        r.Report("ads", problems);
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
        r.Report("app-open ads", problems);
        if (r.ok()) c.appOpen = a;
    }
    {
        SectionReader r(root, "attribution", origin);
        Attribution a;
        a.appToken = r.String("appToken", IsAppToken, "12 lowercase letters and digits");
        r.Report("attribution", problems);
        if (r.ok()) c.attribution = a;
    }
    {
        SectionReader r(root, "analytics", origin);
        Analytics a;
        a.collectorUrl = r.String("collectorUrl", IsAddress, "\"\" or an http:// or https:// address");
        a.batchSize = r.Int("batchSize", 1, 1000);
        a.timeoutSeconds = static_cast<float>(r.Number("timeoutSeconds", 0.1, 120));
        a.maxBackoffSeconds = static_cast<float>(r.Number("maxBackoffSeconds", 1, 3600));
        // Settings without this field get the struct's default of 32; a written 0 is refused
        // rather than replaced.
        a.maxFolderMegabytes = r.Int("maxFolderMegabytes", 1, 4096, Analytics{}.maxFolderMegabytes);
        r.Report("analytics upload", problems, "events stay in the local log");
        if (r.ok()) c.analytics = a;
    }
    {
        SectionReader r(root, "remoteConfig", origin);
        RemoteConfig a;
        a.url = r.String("url", IsAddress, "\"\" or an http:// or https:// address");
        a.timeoutSeconds = static_cast<float>(r.Number("timeoutSeconds", 0.1, 120));
        r.Report("remote configuration", problems);
        if (r.ok()) c.remoteConfig = a;
    }
    return c;
}

// A missing overlay is normal, but one that exists and cannot be used gives an empty result
// instead of falling back to the build's settings alone.
ServiceConfig ServiceConfig::Load(const std::string& resourcesPath, const std::string& dataPath) {
    const std::string buildPath = resourcesPath + "/" + kFile;
    std::optional<json> build = ReadFile(buildPath);
    if (!build) return {};
    std::string buildKey;
    // Must be read before the overlay is merged, as the merged tree may hold another key. Nothing
    // is reported here when it is absent or no string; FromJson judges it.
    if (auto ads = build->find("ads"); ads != build->end() && ads->is_object()) {
        auto key = ads->find("appKeyAndroid");
        if (key != ads->end() && key->is_string()) buildKey = key->get<std::string>();
    }

    json merged = *build;
    // Kept apart from the merged tree, which no longer tells whose value it holds; the origin
    // callback looks elements up in it.
    json overlay = json::object();
    const std::string overlayPath = dataPath + "/" + kFile;
    std::error_code ec;
    // With the error code, exists returns false instead of throwing when the path cannot be
    // examined. An empty data path is skipped, as it would otherwise point to
    // "/config/services.json" at the root.
    if (!dataPath.empty() && std::filesystem::exists(overlayPath, ec)) {
        std::optional<json> over = ReadFile(overlayPath);
        if (!over) return {};
        overlay = *over;
        Overlay(merged, overlay);
    }
    // "ads.fillRate" came from the overlay when the overlay holds /ads/fillRate.
    auto origin = [&](const std::string& element) {
        std::string pointer = "/" + element;
        std::replace(pointer.begin(), pointer.end(), '.', '/');
        // An element that neither file holds is put down to the build's file.
        return overlay.contains(json::json_pointer(pointer)) ? overlayPath : buildPath;
    };
    return FromJson(merged, buildKey, origin);
}

}  // namespace sb
