#pragma once
// ClipPose: a small procedural motion a clip applies to its model (bob, tilt, spin, squash), as plain data
// for the renderer. Owned by the clip that holds it.
#include <cmath>

namespace eng {

struct ClipPose {
    // The pose at one moment: offsets the renderer applies on top of the model's transform.
    struct Sample {
        float offsetY = 0;      // units, up
        float tiltDegrees = 0;  // about the model's forward axis
        float spinDegrees = 0;  // about the model's up axis
        float scaleY = 1;       // squash (<1) and stretch (>1); x and z keep volume with 1/sqrt(scaleY)
    };

    float bobAmplitude = 0;   // units
    float bobFrequency = 0;   // cycles per second
    float tiltDegrees = 0;    // peak tilt
    float tiltFrequency = 0;  // cycles per second; 0 holds the tilt steady
    float spinDegreesPerSecond = 0;
    float squashAmount = 0;     // peak fraction of height lost, 0..1
    float squashFrequency = 0;  // cycles per second

    // The pose `time` seconds into the clip.
    Sample At(float time) const {
        constexpr float kTwoPi = 6.28318530718f;
        Sample s;
        s.offsetY = bobAmplitude * std::sin(kTwoPi * bobFrequency * time);
        s.tiltDegrees =
            tiltFrequency == 0 ? tiltDegrees : tiltDegrees * std::sin(kTwoPi * tiltFrequency * time);
        s.spinDegrees = std::fmod(spinDegreesPerSecond * time, 360.0f);
        s.scaleY = 1 - squashAmount * 0.5f * (1 - std::cos(kTwoPi * squashFrequency * time));
        return s;
    }
};

}  // namespace eng
