/*
 * Maps each piece of saved progress to a key of one settings store, which Store() picks anew on
 * every access. Open installs the store on disk; without one, a store in memory made on first use
 * takes over, so reads and writes work at any time. Setters hand values to the store at once,
 * while Flush and the store decide when they reach the file. Counters are kept by read, add and
 * write, wrapping instead of overflowing.
 */
#include "game/core/Pref.h"

#include <cstdint>
#include <memory>

#include "engine/app/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/core/Const.h"
#include "game/core/PathSave.h"
#include "game/core/Terrain.h"
#include "game/core/VehicleId.h"
#include "game/services/AnalyticsEvents.h"

namespace sb {
namespace {

// Function-local, so it is built on first use and can be reached even while other static objects
// are still being initialised.
std::unique_ptr<eng::SettingsStore>& OpenStore() {
    static std::unique_ptr<eng::SettingsStore> store;
    return store;
}

// Used until Open (and after Close), so early readers get defaults instead of a crash.
std::unique_ptr<eng::SettingsStore>& MemoryStore() {
    static std::unique_ptr<eng::SettingsStore> store;
    return store;
}

// Times the store fell back to memory that the player has been told about.
int& NoticedRefusals() {
    static int noticed = 0;
    return noticed;
}

// Sums in 64 bits and wraps to 32, so an extreme total cannot overflow.
int WrappedSum(int a, int b) { return static_cast<int32_t>(static_cast<int64_t>(a) + b); }

// Must pass before an id is cast to size_t: -1 would otherwise become a huge index into
// DataUpdates.
bool ValidVehicle(int id, const char* operation) {
    if (id >= 0 && id < static_cast<int>(Const::DataUpdates.size())) return true;
    eng::Log::Error(std::string("Pref::") + operation + ": vehicle id " + std::to_string(id) +
                    " is not 0..9; ignored");
    return false;
}

}  // namespace

void Pref::Open(const std::string& dataFolder) {
    // Also drops the store in memory, so values set before Open are not carried into the file.
    // This happens even when dataFolder turns out to be empty.
    Close();
    if (dataFolder.empty()) {
        eng::Log::Error("Pref::Open: no data folder given; settings are kept in memory for this run");
        return;
    }
    OpenStore() = std::make_unique<eng::SettingsStore>(dataFolder + "/settings.db");
    PathSave::SetDataFolder(dataFolder);
}

void Pref::Close() {
    OpenStore().reset();
    // The refusal count belongs to the store just destroyed, so the next store's count has to be
    // compared with zero.
    NoticedRefusals() = 0;
    // A use after closing is reported again.
    MemoryStore().reset();
}

bool Pref::IsOpen() { return OpenStore() != nullptr; }

void Pref::Flush() {
    if (auto& store = OpenStore()) store->Flush();
}

// Stricter than IsOpen, which is true as soon as a store object exists, even if that store has no
// usable file.
bool Pref::CanSave() { return OpenStore() && OpenStore()->IsOpen(); }

// Running without Open counts as 0 refusals, so it never triggers the notice.
int Pref::SaveRefusals() { return OpenStore() ? OpenStore()->MemorySpells() : 0; }

bool Pref::TakeSaveNotice() {
    const int refusals = SaveRefusals();
    if (refusals <= NoticedRefusals()) return false;
    // Catches up with the full count: going from 0 to 2 between calls gives one true, then false
    // until a third refusal.
    NoticedRefusals() = refusals;
    return true;
}

eng::SettingsStore& Pref::Store() {
    if (auto& store = OpenStore()) return *store;
    auto& memory = MemoryStore();
    if (!memory) {
        // Logged only when the store in memory is created, so later accesses stay quiet until
        // Close discards it.
        eng::Log::Warning("Pref: settings used before Pref::Open; keeping them in memory until it is called");
        memory = std::make_unique<eng::SettingsStore>(":memory:");
    }
    return *memory;
}

int Pref::GetInt(const std::string& key, int def) { return Store().GetInt(key, def); }
void Pref::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }

int Pref::GetLevel() { return GetInt(Const::Level, 1); }
void Pref::SetLevel(int level) { SetInt(Const::Level, level); }
int Pref::GetCurrentLevel() { return GetInt(Const::CurrentLv, 1); }
void Pref::SetCurrentLevel(int level) { SetInt(Const::CurrentLv, level); }

// A new game reads the label of VehicleId::Human here and the matching id from GetNewVehicle, so
// the two defaults agree.
std::string Pref::GetVehiclePref() {
    return Store().GetString(Const::CurrentVehicle, Const::pathString[VehicleId::Human]);
}
void Pref::SetVehiclePref(const std::string& vehicle) { Store().SetString(Const::CurrentVehicle, vehicle); }

int Pref::GetNewVehicle() { return GetInt(Const::NewVehicle, VehicleId::Human); }
void Pref::SetNewVehicle(int newVehicle) { SetInt(Const::NewVehicle, newVehicle); }
int Pref::GetOldVehicle() { return GetInt(Const::OldVehicle, VehicleId::Human); }
void Pref::SetOldVehicle(int old) { SetInt(Const::OldVehicle, old); }

int Pref::GetTopographicPref() { return GetInt(Const::Topographic, Terrain::Road); }
void Pref::SetTopographicPref(int idPath) { SetInt(Const::Topographic, idPath); }
int Pref::GetOldTopographicPref() { return GetInt(Const::OldTopographic, Terrain::Road); }
void Pref::SetOldTopographicPref(int idPath) { SetInt(Const::OldTopographic, idPath); }

int Pref::GetCountWin() { return GetInt(Const::CountWin, 0); }
void Pref::SetCountWin() { SetInt(Const::CountWin, WrappedSum(GetCountWin(), 1)); }
void Pref::SetCountWin(int x) { SetInt(Const::CountWin, x); }

// Points at the constants themselves, so nothing is copied or to be freed; nullptr lets GetWin and
// SetWin skip a bad index.
const std::string* Pref::WinKey(int index) {
    switch (index) {
        case 0:
            return &Const::PlayerWin;
        case 1:
            return &Const::Bot1Win;
        case 2:
            return &Const::Bot2Win;
        case 3:
            return &Const::Bot3Win;
        default:
            return nullptr;
    }
}

int Pref::GetWin(int index) {
    const std::string* key = WinKey(index);
    return key ? GetInt(*key, 0) : 0;
}

void Pref::SetWin(int pos, int index) {
    if (const std::string* key = WinKey(index)) SetInt(*key, pos);
}

// SetWin takes the place first and the racer second: these calls store place 0 for racers 0 to 3.
void Pref::Reset() {
    SetWin(0, 0);
    SetWin(0, 1);
    SetWin(0, 2);
    SetWin(0, 3);
}

int Pref::GetCoin() { return GetInt(Const::Coin, 0); }
void Pref::SetCoin(int coin) { SetInt(Const::Coin, coin); }
// The second argument only selects this overload: with 500 coins saved, SetCoin(-120, 0) leaves
// 380, while SetCoin(-120) would store -120.
void Pref::SetCoin(int coin, int /*index*/) { SetInt(Const::Coin, WrappedSum(GetCoin(), coin)); }

int Pref::GetMussic() { return GetInt(Const::SetMussic, 1); }
void Pref::Fn_SetMussic(int status) { SetInt(Const::SetMussic, status); }
int Pref::GetSfx() { return GetInt(Const::SetSfx, 1); }
void Pref::Fn_SetSfx(int status) { SetInt(Const::SetSfx, status); }

int Pref::GetVehUpdate(int id) {
    if (!ValidVehicle(id, "GetVehUpdate")) return 0;
    return GetInt(Const::DataUpdates[static_cast<size_t>(id)], 0);
}

void Pref::SetVehUpdate(int id) {
    if (!ValidVehicle(id, "SetVehUpdate")) return;
    SetInt(Const::DataUpdates[static_cast<size_t>(id)], WrappedSum(GetVehUpdate(id), 1));
    // Read back after the write, so the event carries the new level: a saved 3 is stored and
    // reported as 4. No top level is enforced here.
    AnalyticsEvents::UpdateVehicle(id, GetVehUpdate(id));
}

int Pref::GetIdMapGame() { return GetInt(Const::IdMap, 0); }
void Pref::SetIdMapGame(int id) { SetInt(Const::IdMap, id); }
int Pref::GetIdFactoryGame() { return GetInt(Const::IdFactory, 0); }
void Pref::SetIdFactoryGame(int id) { SetInt(Const::IdFactory, id); }
int Pref::GetIdFactoryBuildGame() { return GetInt(Const::IdFactoryBuild, 0); }
void Pref::SetIdFactoryBuildGame(int id) { SetInt(Const::IdFactoryBuild, id); }
int Pref::GetMoneyPlayer() { return GetInt(Const::MoneyPlayer, 0); }
void Pref::SetMoneyPlayer(int Money) { SetInt(Const::MoneyPlayer, Money); }
int Pref::GetMoneyMapStart() { return GetInt(Const::MoneyMap, 0); }
void Pref::SetMoneyMapStart(int Money) { SetInt(Const::MoneyMap, Money); }
// Adds to the key that SetMoneyMapStart overwrites: 100 saved plus a reward of 250 gives 350.
void Pref::SetDolad(int dolad) { SetInt(Const::MoneyMap, WrappedSum(GetMoneyMapStart(), dolad)); }
int Pref::GetMoneyFactory() { return GetInt(Const::MoneyFactory, 0); }
void Pref::SetMoneyFactory(int Money) { SetInt(Const::MoneyFactory, Money); }

// Each level has its own key, so marking level 12 leaves level 13 at 0.
int Pref::GetStartLv(int lv) { return GetInt(Const::START_LEVEL_ + std::to_string(lv), 0); }
void Pref::SetStartLv(int lv) { SetInt(Const::START_LEVEL_ + std::to_string(lv), 1); }

int Pref::StartGame() {
    SetVehiclePref(Const::pathString[VehicleId::Human]);
    SetNewVehicle(VehicleId::Human);
    // Has to come before the current topography is overwritten: with 3 saved, old becomes 3 and
    // current 0; swapped, both would be 0. OldVehicle is left as it was.
    SetOldTopographicPref(GetTopographicPref());
    SetTopographicPref(Terrain::Road);
    return GetSfx();
}

// Passing the topography that is already current makes the old and current values equal, losing
// the earlier one.
int Pref::SetWayPointParading(int path) {
    SetOldTopographicPref(GetTopographicPref());
    SetTopographicPref(path);
    return path;
}

// The label and idPlayer are stored under separate keys without a check that they match, so the
// caller must pass a pair naming the same vehicle.
void Pref::SetVehicel(int oldVehicle, int idPlayer, const std::string& player) {
    SetOldVehicle(oldVehicle);
    SetNewVehicle(idPlayer);
    SetVehiclePref(player);
}

int Pref::GetRandom(int x1, int x2) { return Const::RandomInt2(x1, x2); }

}  // namespace sb
