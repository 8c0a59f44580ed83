#include "game/content/PlayerVehicles.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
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
    auto model = [&m](int id) -> eng::GameObject& {
        return m.vehicles[static_cast<size_t>(id)]->gameObject();
    };
    auto animatorOf = [&m](int id) { return m.vehicles[static_cast<size_t>(id)]->animator; };

    Frame<Human>(model(0), m).animator = animatorOf(0);

    Frame<Car>(model(1), m);
    model(1).AddComponent<WheelCar>().controller = &m;

    auto& heli = model(2).AddComponent<Helicopter>();
    heli.PlayerController = &m;
    heli.anHelicopter = animatorOf(2);

    Frame<Paragliding>(model(3), m).MoveParaliding = m.MoveParaliding;

    auto& cano = model(4).AddComponent<Cano>();
    cano.Player = &m;
    cano.SetSpeed = m.SetSpeed;

    Frame<Armored_car>(model(5), m);
    model(5).AddComponent<WheelCar>().controller = &m;

    auto& bike = Frame<Bike>(model(6), m);
    bike.trail = &Effect(model(6), "Trail", glm::vec3(0.0f, 0.2f, -3.0f));
    model(6).AddComponent<WheelBike>().PlayerController = &m;

    auto& snow = Frame<TruotTuyet>(model(7), m);
    snow.trails[0] = &Effect(model(7), "Trail left", glm::vec3(-0.9f, 0.2f, -3.5f));
    snow.trails[1] = &Effect(model(7), "Trail right", glm::vec3(0.9f, 0.2f, -3.5f));

    auto& kayak = model(8).AddComponent<ThuyenPhong>();
    kayak.Player = &m;
    kayak.SetSpeed = m.SetSpeed;
    kayak.MoveCano = m.MoveCano;

    Frame<DrillingEnginer>(model(9), m);
}

}  // namespace sb
