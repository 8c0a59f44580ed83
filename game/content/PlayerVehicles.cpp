/*
 * Finds each model through the controller's vehicle list by VehicleId, adds the component that
 * drives it and copies in references the controller already holds. Seven models share the set-up
 * in Frame; the helicopter, Cano and kayak take a different set of references and are filled in by
 * hand. The references are copied once, during Attach, so the controller's own fields must be set
 * before the call.
 */
#include "game/content/PlayerVehicles.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/VehicleId.h"
#include "game/player/MoveController.h"
#include "game/player/ProccessAxis.h"
#include "game/player/Vehicle.h"
#include "game/vehicles/Armored_car.h"
#include "game/vehicles/Bike.h"
#include "game/vehicles/Cano.h"
#include "game/vehicles/Car.h"
#include "game/vehicles/DrillingEnginer.h"
#include "game/vehicles/Helicopter.h"
#include "game/vehicles/Human.h"
#include "game/vehicles/Paragliding.h"
#include "game/vehicles/SetSpeed.h"
#include "game/vehicles/ThuyenPhong.h"
#include "game/vehicles/TruotTuyet.h"
#include "game/vehicles/WheelBike.h"
#include "game/vehicles/WheelCar.h"

namespace sb {

namespace {

// Adds a T to the model and fills the three references these vehicles share. T needs public fields
// with exactly these names; the returned reference lets the caller set extras, such as the bike's
// trail.
template <class T>
T& Frame(eng::GameObject& model, MoveController& m) {
    T& c = model.AddComponent<T>();
    c.PlayerController = &m;
    c.SetSpeed = m.SetSpeed.get();
    c.ProccessAxis = m.ProccessAxis.get();
    return c;
}

// A hidden effect object under `parent`, at `local`.
eng::GameObject& Effect(eng::GameObject& parent, const std::string& name, const glm::vec3& local) {
    eng::GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    o.transform().setLocalPosition(local);
    o.SetActive(false);
    return o;
}

}  // namespace

void PlayerVehicles::Attach(MoveController& m) {
    // The id is used directly as the list index, so the list must hold a live model at that place:
    // there is no check for an empty entry.
    auto model = [&m](int id) -> eng::GameObject& {
        return m.vehicles[static_cast<size_t>(id)]->gameObject();
    };
    auto animatorOf = [&m](int id) { return m.vehicles[static_cast<size_t>(id)]->animator; };

    Frame<Human>(model(VehicleId::Human), m).animator = animatorOf(VehicleId::Human);

    Frame<Car>(model(VehicleId::Car), m);
    // A second component on the same model, beside the Car just added.
    model(VehicleId::Car).AddComponent<WheelCar>().controller = &m;

    auto& heli = model(VehicleId::Helicopter).AddComponent<Helicopter>();
    heli.PlayerController = &m;
    heli.anHelicopter = animatorOf(VehicleId::Helicopter);

    Frame<Paragliding>(model(VehicleId::Paragliding), m).MoveParaliding = m.MoveParaliding;

    auto& cano = model(VehicleId::Cano).AddComponent<Cano>();
    cano.Player = &m;
    cano.SetSpeed = m.SetSpeed;

    Frame<Armored_car>(model(VehicleId::ArmoredCar), m);
    model(VehicleId::ArmoredCar).AddComponent<WheelCar>().controller = &m;

    auto& bike = Frame<Bike>(model(VehicleId::Bike), m);
    bike.trail = &Effect(model(VehicleId::Bike), "Trail", glm::vec3(0.0f, 0.2f, -3.0f));
    model(VehicleId::Bike).AddComponent<WheelBike>().PlayerController = &m;

    auto& snow = Frame<TruotTuyet>(model(VehicleId::SnowVehicle), m);
    // The two trails mirror each other, 0.9 to either side of the model's middle line, where the
    // bike has one trail at 0.
    snow.trails[0] = &Effect(model(VehicleId::SnowVehicle), "Trail left", glm::vec3(-0.9f, 0.2f, -3.5f));
    snow.trails[1] = &Effect(model(VehicleId::SnowVehicle), "Trail right", glm::vec3(0.9f, 0.2f, -3.5f));

    auto& kayak = model(VehicleId::Kayak).AddComponent<ThuyenPhong>();
    kayak.Player = &m;
    kayak.SetSpeed = m.SetSpeed;
    kayak.MoveCano = m.MoveCano;

    Frame<DrillingEnginer>(model(VehicleId::Drilling), m);
}

}  // namespace sb
