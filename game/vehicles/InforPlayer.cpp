/*
 * Reads two JSON texts, the speed table and the level list, checks them strictly and serves speeds
 * by vehicle id. Awake publishes the instance and loads both texts; each goes through Run, which
 * calls a parser and turns its exceptions into an empty result with a message. The parsers build a
 * readable place for each value as they descend, so a failure names the exact element. Results are
 * stored only after both texts have parsed, and a failure in either empties both and keeps the
 * message.
 */
#include "game/vehicles/InforPlayer.h"

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/scene/Resources.h"
#include "game/core/Const.h"
#include "game/core/JsonReader.h"
#include "game/core/Terrain.h"
#include "game/core/VehicleId.h"

namespace sb {
namespace {

using nlohmann::json;

// JSON keys of the speed table in VehicleId order: the vehicle's member and the key of its array.
struct VehicleKeys {
    const char* member;
    const char* array;
};
// The row number is the vehicle id: ParseSpeeds picks the keys here and the target in ArrayOf with
// the same id, so swapped rows would load one vehicle's speeds into another. Raising
// VehicleId::Count without adding a row still compiles and leaves null keys at the end.
constexpr std::array<VehicleKeys, VehicleId::Count> kVehicleKeys = {{
    {"human", "humanInfors"},
    {"car", "carInfors"},
    {"helicopter", "helicopterInfors"},
    {"Paragliding", "ParaglidingInfors"},
    {"Cano", "CanoInfors"},
    {"Armored_car", "Armored_carInfors"},
    {"Bicycle", "BicycleInfors"},
    {"SnowMobile", "SnowMobileInfors"},
    {"Kayak", "KayakInfors"},
    {"Drilling", "DrillingInfors"},
}};

// Works on a const or a mutable Infor alike.
template <class InforT>
auto& ArrayOf(InforT& infor, int id) {
    // The cases can share one deduced return type only because the arrays all have the same
    // element type. An id without a case lands on the drilling array, so callers must bring a
    // valid one: ParseSpeeds counts from 0 to Count - 1 and Speeds tests it first.
    switch (id) {
        case VehicleId::Human:
            return infor.human.humanInfors;
        case VehicleId::Car:
            return infor.car.carInfors;
        case VehicleId::Helicopter:
            return infor.helicopter.helicopterInfors;
        case VehicleId::Paragliding:
            return infor.Paragliding.ParaglidingInfors;
        case VehicleId::Cano:
            return infor.Cano.CanoInfors;
        case VehicleId::ArmoredCar:
            return infor.Armored_car.Armored_carInfors;
        case VehicleId::Bike:
            return infor.Bicycle.BicycleInfors;
        case VehicleId::SnowVehicle:
            return infor.SnowMobile.SnowMobileInfors;
        case VehicleId::Kayak:
            return infor.Kayak.KayakInfors;
        default:
            return infor.Drilling.DrillingInfors;
    }
}

std::string Quoted(const std::string& key) { return "\"" + key + "\""; }

// Names the JSON type and not the value, for example "found string" where a number was wanted.
std::string Found(const json& value) { return std::string("found ") + value.type_name(); }

const json& Member(const JsonReader& r, const json& object, const std::string& key,
                   const std::string& where) {
    // On a value that is not an object, find gives end() and the key would be reported as missing;
    // callers check the type first to get the right message. The reference returned points into
    // the parsed document and lives only as long as it.
    auto it = object.find(key);
    // Fail must leave by an exception, since the next line dereferences the iterator.
    if (it == object.end()) r.Fail(where, "missing");
    return *it;
}

void ExpectObject(const JsonReader& r, const json& value, const std::string& where) {
    if (!value.is_object()) r.Fail(where, "expected an object, " + Found(value));
}

const json& ArrayMember(const JsonReader& r, const json& object, const std::string& key,
                        const std::string& where) {
    const json& value = Member(r, object, key, where);
    if (!value.is_array()) r.Fail(where, "expected an array, " + Found(value));
    return value;
}

std::string StringMember(const JsonReader& r, const json& object, const std::string& key,
                         const std::string& where) {
    const json& value = Member(r, object, key, where);
    // No conversion is made: a number in place of a text is an error.
    if (!value.is_string()) r.Fail(where, "expected a string, " + Found(value));
    return value.get<std::string>();
}

int IntMember(const JsonReader& r, const json& object, const std::string& key, const std::string& where) {
    const json& value = Member(r, object, key, where);
    // A value written as 3.0 is stored as a float and is refused, even though it is whole.
    if (!value.is_number_integer()) r.Fail(where, "expected a whole number, " + Found(value));
    // The parser keeps non-negative whole numbers as unsigned, so they are compared as such and
    // need no lower bound. 3000000000 is above 2147483647 and is refused here instead of wrapping
    // to a negative int.
    bool fits = value.is_number_unsigned() ? value.get<uint64_t>() <= std::numeric_limits<int32_t>::max()
                                           : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                                 value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) r.Fail(where, value.dump() + " does not fit a 32-bit integer");
    return value.get<int>();
}

// Runs one parser with a reader that names the file in its message.
template <class T>
std::optional<T> Run(const std::string& fileName, std::string* error,
                     T (*parse)(const JsonReader&, const std::string&), const std::string& text) {
    // The order of the handlers matters: runtime_error derives from exception, so the general one
    // must come second.
    try {
        return parse(JsonReader(fileName), text);
    } catch (const std::runtime_error& e) {  // the reader's message names the file already
        if (error) *error = e.what();
        return std::nullopt;
    } catch (const std::exception& e) {
        // The JSON library's own exceptions derive from std::exception directly and end up here,
        // where the file name is still to be added.
        if (error) *error = fileName + ": " + e.what();
        return std::nullopt;
    }
}

Infor ParseSpeeds(const JsonReader& r, const std::string& text) {
    json root = r.Parse(text, /*comments=*/false);
    if (!root.is_object()) r.Fail("the top level", "expected an object, " + Found(root));
    Infor infor;
    for (int id = 0; id < VehicleId::Count; ++id) {
        const VehicleKeys& keys = kVehicleKeys[static_cast<size_t>(id)];
        // Grows with the descent: "human", then "human"."humanInfors", then
        // "human"."humanInfors"[3]."speed" for the fourth element's speed.
        std::string where = Quoted(keys.member);
        const json& vehicle = Member(r, root, keys.member, where);
        ExpectObject(r, vehicle, where);
        where += "." + Quoted(keys.array);
        const json& elements = ArrayMember(r, vehicle, keys.array, where);
        auto& speeds = ArrayOf(infor, id);
        // The position in the array becomes the topography id; the element's path text is stored
        // but does not decide where the speed goes.
        for (size_t k = 0; k < elements.size(); ++k) {
            std::string at = where + "[" + std::to_string(k) + "]";
            const json& element = elements[k];
            ExpectObject(r, element, at);
            Path_Speed_Player entry;
            entry.path = StringMember(r, element, "path", at + ".\"path\"");
            entry.speed = IntMember(r, element, "speed", at + ".\"speed\"");
            // Zero passes, because it is how the table marks ground the vehicle cannot cross.
            if (entry.speed < 0)
                r.Fail(at + ".\"speed\"",
                       std::to_string(entry.speed) + " is negative (0 means the vehicle cannot pass)");
            speeds.push_back(std::move(entry));
        }
        // Lookups by topography id rely on this minimum; extra elements are accepted. A short
        // array of 5 elements is reported at [5], the first index without an entry.
        if (speeds.size() < static_cast<size_t>(Terrain::Count))
            r.Fail(where + "[" + std::to_string(speeds.size()) + "]",
                   "missing (" + std::to_string(speeds.size()) + " elements, topographies 0.." +
                       std::to_string(Terrain::Count - 1) + " need " + std::to_string(Terrain::Count) + ")");
    }
    return infor;
}

ListLevel ParseLevels(const JsonReader& r, const std::string& text) {
    json root = r.Parse(text, /*comments=*/false);
    if (!root.is_object()) r.Fail("the top level", "expected an object, " + Found(root));
    const std::string where = Quoted("buttonLevel");
    const json& elements = ArrayMember(r, root, "buttonLevel", where);
    if (elements.empty()) r.Fail(where, "empty (level 1 needs an element)");

    ListLevel list;
    // The first place each vehicle's label was seen, so every level spells a vehicle the same way.
    std::map<int, std::pair<std::string, std::string>> labels;
    // Shares labels across the whole list, so a spelling in one level is checked against those of
    // earlier levels.
    auto checkLabel = [&](const std::string& label, const std::string& at) {
        int id = VehicleId::OfLabel(label);
        if (id < 0) r.Fail(at, "\"" + label + "\" does not end in a vehicle id digit");
        if (id == VehicleId::Human && label != Const::pathString[VehicleId::Human])
            r.Fail(at, "\"" + label + "\" names vehicle 0, whose label must be \"" +
                           Const::pathString[VehicleId::Human] + "\"");
        // emplace leaves an existing entry alone and returns it, so each label is compared with
        // the first spelling. If "car1" is followed by "Car1", both give vehicle 1 and the second
        // is refused, with the place of the first in the message.
        auto [it, first] = labels.emplace(id, std::make_pair(label, at));
        if (!first && it->second.first != label)
            r.Fail(at, "\"" + label + "\" spells vehicle " + std::to_string(id) + " differently from \"" +
                           it->second.first + "\" at " + it->second.second);
    };
    for (size_t n = 0; n < elements.size(); ++n) {
        std::string at = where + "[" + std::to_string(n) + "]";
        const json& element = elements[n];
        ExpectObject(r, element, at);
        ButtonLevel level;
        // Stored as read; the list keeps the order of the file and is not sorted by this number.
        level.level = IntMember(r, element, "level", at + ".\"level\"");
        level.vehicle1 = StringMember(r, element, "vehicle1", at + ".\"vehicle1\"");
        level.vehicle2 = StringMember(r, element, "vehicle2", at + ".\"vehicle2\"");
        level.vehicle3 = StringMember(r, element, "vehicle3", at + ".\"vehicle3\"");
        checkLabel(level.vehicle1, at + ".\"vehicle1\"");
        checkLabel(level.vehicle2, at + ".\"vehicle2\"");
        // The third key must be present, but its text may be empty, which leaves the level with
        // two vehicles.
        if (!level.vehicle3.empty()) checkLabel(level.vehicle3, at + ".\"vehicle3\"");
        // Bots draw from the level's vehicles without the helicopter, always a different one from the
        // vehicle they are in, so they need two different ones or the draw never ends.
        std::set<int> pool;
        // The set drops repeats: vehicles 0, 1 and 2 leave {0, 1} and pass, while 1, 2 and 1 leave
        // only {1} and fail. The labels have been checked above, so the ids are not negative.
        for (const std::string* label : {&level.vehicle1, &level.vehicle2, &level.vehicle3})
            if (!label->empty() && VehicleId::OfLabel(*label) != VehicleId::Helicopter)
                pool.insert(VehicleId::OfLabel(*label));
        if (pool.size() < 2)
            r.Fail(at, "the bots need two different vehicles besides the helicopter (found " +
                           std::to_string(pool.size()) + ")");
        list.buttonLevel.push_back(std::move(level));
    }
    return list;
}

}  // namespace

InforPlayer::~InforPlayer() {
    // A newer instance may have taken the place already, and its pointer must survive the end of
    // this one.
    if (Instance == this) Instance = nullptr;
}

void InforPlayer::Awake() {
    // Set before loading, so the instance can be reached, with its error text, even when the files
    // are bad.
    Instance = this;
    LoadFromResources(engine().resources());
}

void InforPlayer::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

std::optional<Infor> InforPlayer::ParseSpeedTable(const std::string& text, const std::string& fileName,
                                                  std::string* error) {
    return Run<Infor>(fileName, error, &ParseSpeeds, text);
}

std::optional<ListLevel> InforPlayer::ParseLevelList(const std::string& text, const std::string& fileName,
                                                     std::string* error) {
    return Run<ListLevel>(fileName, error, &ParseLevels, text);
}

bool InforPlayer::LoadFromResources(const eng::Resources& resources) {
    std::optional<std::string> playerText = resources.LoadText(PlayerJson);
    if (!playerText)
        return Fail(PlayerJson + ": cannot be read (looked for " + resources.PathOf(PlayerJson) + ")");
    // Both texts are read before either is parsed, so an unreadable level file is reported ahead
    // of a mistake in the speed table.
    std::optional<std::string> levelText = resources.LoadText(LevelJson);
    if (!levelText)
        return Fail(LevelJson + ": cannot be read (looked for " + resources.PathOf(LevelJson) + ")");
    return LoadFromText(*playerText, *levelText);
}

bool InforPlayer::LoadFromText(const std::string& playerText, const std::string& levelText) {
    std::string error;
    std::optional<Infor> infor = ParseSpeedTable(playerText, PlayerJson, &error);
    if (!infor) return Fail(error);
    std::optional<ListLevel> levels = ParseLevelList(levelText, LevelJson, &error);
    if (!levels) return Fail(error);
    // Nothing is stored until both have parsed, so a new speed table is never paired with an old
    // level list.
    MyInforPlayer = std::move(*infor);
    listLevels = std::move(*levels);
    loaded_ = true;
    error_.clear();
    return true;
}

bool InforPlayer::Fail(std::string error) {
    // Data from an earlier successful load is dropped too, so a failed reload leaves empty tables
    // and not stale ones.
    MyInforPlayer = Infor{};
    listLevels = ListLevel{};
    loaded_ = false;
    error_ = std::move(error);
    eng::Log::Error(error_);
    return false;
}

const std::vector<Path_Speed_Player>& InforPlayer::Speeds(int vehicleId) const {
    // Static, so the reference returned for an invalid id stays valid after the call. The result
    // is also empty before a successful load, so check its size before indexing by topography.
    static const std::vector<Path_Speed_Player> kNone;
    if (!VehicleId::IsValid(vehicleId)) return kNone;
    return ArrayOf(MyInforPlayer, vehicleId);
}

}  // namespace sb
