/*
 * Clamps a group's volume in decibels and turns it into linear gain by multiplying up the parent
 * chain.
 */
#include "platform/audio/audio_mixer_group.h"

#include <cmath>

#include "platform/core/mathf.h"

namespace platform {

void AudioMixerGroup::SetVolumeDb(float db) {
    if (std::isnan(db)) return;
    volumeDb_ = Mathf::Clamp(db, kMinDb, kMaxDb);
}

float AudioMixerGroup::gain() const {
    float g = 1;
    for (const AudioMixerGroup* n = this; n; n = n->parent_.get()) g *= DbToGain(n->volumeDb_);
    return g;
}

// Gain is an amplitude ratio, hence the 20: 20 dB gives 10, -20 dB gives 0.1.
float AudioMixerGroup::DbToGain(float db) { return db <= kMinDb ? 0.0f : std::pow(10.0f, db / 20.0f); }

float AudioMixerGroup::GainToDb(float gain) {
    return gain <= 0 ? kMinDb : Mathf::Clamp(20.0f * std::log10(gain), kMinDb, kMaxDb);
}

}  // namespace platform
