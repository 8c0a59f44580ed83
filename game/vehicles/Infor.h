/*
 * Gathers the speed arrays of ten vehicles into one value, so that a whole table can be built,
 * moved and replaced in one step. A default Infor holds ten empty arrays, the state InforPlayer
 * falls back to when loading fails.
 */
#pragma once
// Infor: the parsed speed table, one record per vehicle in VehicleId order.
#include "game/vehicles/InforArmored_car.h"
#include "game/vehicles/InforBicycle.h"
#include "game/vehicles/InforCano.h"
#include "game/vehicles/InforCar.h"
#include "game/vehicles/InforDrilling.h"
#include "game/vehicles/InforHelicopter.h"
#include "game/vehicles/InforHuman.h"
#include "game/vehicles/InforKayak.h"
#include "game/vehicles/InforParagliding.h"
#include "game/vehicles/InforSnowMobile.h"

namespace sb {

struct Infor {
    InforHuman human;
    InforCar car;
    InforHelicopter helicopter;
    InforParagliding Paragliding;
    InforCano Cano;
    InforArmored_car Armored_car;
    InforBicycle Bicycle;
    InforSnowMobile SnowMobile;
    InforKayak Kayak;
    InforDrilling Drilling;
};

}  // namespace sb
