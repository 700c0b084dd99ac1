/*
 * Keeps a record per voice id instead of making sound; pause and gain calls edit the record and
 * ignore unknown ids.
 */
#include "platform/audio/null_audio_device.h"

namespace platform {

// Starting a known id again replaces its record and clears its pause.
void NullAudioDevice::Start(const AudioVoice& voice) {
    voices_[voice.id] = Voice{voice, false};
    ++starts_;
}

void NullAudioDevice::SetPaused(uint64_t id, bool paused) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.paused = paused;
}

void NullAudioDevice::SetGain(uint64_t id, float gain) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.voice.gain = gain;
}

const NullAudioDevice::Voice* NullAudioDevice::Find(uint64_t id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace platform
