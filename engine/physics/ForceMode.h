#pragma once
// ForceMode: how RigidBody::AddForce applies its vector.
namespace eng {

enum class ForceMode {
    Force,           // newtons, spread over the next physics step (v += F / m * dt)
    Acceleration,    // like Force but ignores the mass (v += a * dt)
    Impulse,         // newton-seconds, at once (v += J / m)
    VelocityChange,  // at once, ignores the mass (v += dv)
};

}  // namespace eng
