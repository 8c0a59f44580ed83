#pragma once
// VehicleId: the ids of the ten vehicles. An id indexes each racer's vehicle models, the speed table's
// arrays, the upgrade levels and the engine sounds; a vehicle label ends in its digit.
#include <string>

namespace sb {

class VehicleId {
public:
    static constexpr int Human = 0;  // on foot
    static constexpr int Car = 1;
    static constexpr int Helicopter = 2;
    static constexpr int Paragliding = 3;
    static constexpr int Cano = 4;
    static constexpr int ArmoredCar = 5;
    static constexpr int Bike = 6;
    static constexpr int SnowVehicle = 7;
    static constexpr int Kayak = 8;
    static constexpr int Drilling = 9;
    static constexpr int Count = 10;

    static constexpr bool IsValid(int id) { return id >= 0 && id < Count; }
    // The canoe and the kayak: the vehicles that cross a lake on their own.
    static constexpr bool IsBoat(int id) { return id == Cano || id == Kayak; }
    // The id a vehicle label ends with ("Car 1" is 1); -1 when its last character is no digit.
    static int OfLabel(const std::string& label) {
        if (label.empty() || label.back() < '0' || label.back() > '9') return -1;
        return label.back() - '0';
    }
};

}  // namespace sb
