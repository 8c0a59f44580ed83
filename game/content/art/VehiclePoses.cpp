#include "game/content/art/VehiclePoses.h"

#include <algorithm>
#include <cmath>

namespace sb {

namespace {
// Whole cycles of at least `wanted` per second that fit a clip of `duration`.
float Fit(float wanted, float duration) {
    if (duration <= 0) return wanted;
    return std::max(1.0f, std::round(wanted * duration)) / duration;
}
}  // namespace

eng::ClipPose VehiclePoses::For(int status, float duration) {
    eng::ClipPose p;
    switch (status) {
        case 0:  // run
            p.bobAmplitude = 0.12f;
            p.bobFrequency = Fit(2.5f, duration);
            p.tiltDegrees = 3.0f;
            p.tiltFrequency = Fit(1.25f, duration);
            break;
        case 1:  // transform: down, then up in a little hop, once over the clip
            p.squashAmount = 0.45f;
            p.squashFrequency = 1.0f / (duration > 0 ? duration : 1.0f);
            p.bobAmplitude = 0.6f;
            p.bobFrequency = 0.5f / (duration > 0 ? duration : 1.0f);
            break;
        case 2:  // climb: a heave up the face with each pull
            p.bobAmplitude = 0.2f;
            p.bobFrequency = Fit(2.5f, duration);
            p.tiltDegrees = 4.0f;
            p.tiltFrequency = Fit(1.25f, duration);
            break;
        case 3:  // wait
            p.bobAmplitude = 0.05f;
            p.bobFrequency = Fit(0.8f, duration);
            p.squashAmount = 0.04f;
            p.squashFrequency = Fit(0.8f, duration);
            break;
        case 9:  // lose
            p.tiltDegrees = 12.0f;
            p.tiltFrequency = Fit(0.8f, duration);
            p.squashAmount = 0.08f;
            p.squashFrequency = Fit(0.8f, duration);
            break;
        case 10:  // win
            p.bobAmplitude = 0.5f;
            p.bobFrequency = Fit(2.0f, duration);
            p.spinDegreesPerSecond = 360.0f / (duration > 0 ? duration : 1.0f);
            break;
        default:
            break;
    }
    return p;
}

eng::AnimationClip VehiclePoses::With(eng::AnimationClip clip, int status) {
    clip.pose = For(status, clip.duration);
    return clip;
}

}  // namespace sb
