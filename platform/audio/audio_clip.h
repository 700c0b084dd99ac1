#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/resources/resources.h"

namespace platform {

// A sound by resource path ("Audio/Sfx/pour" finds pour.wav or pour.ogg). Only the format and
// length are read at load time, from the file itself, so headless runs know a clip's length
// without an audio device; a playing device decodes the samples when it first needs them.
class AudioClip : public Asset {
public:
    std::string_view TypeName() const override { return "AudioClip"; }

    // Seconds.
    float length() const {
        return frequency_ > 0 ? static_cast<float>(static_cast<double>(samples_) / frequency_) : 0.0f;
    }
    // Sample frames per channel.
    int64_t samples() const { return samples_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // The file on disk; empty for clips made in code.
    const std::string& file() const { return file_; }

    // A silent clip with the given format, for code that builds sounds at run time (and tests).
    static std::shared_ptr<AudioClip> Create(std::string name, int64_t samples, int channels, int frequency);
    // Reads the format of a WAV, Ogg Vorbis or Ogg Opus file; null (with a warning) when it is not one.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& file);
    // The file's bytes for a decoder, with any WAV chunk that claims more than the file holds cut
    // to what is there, so no decoder allocates for a forged size. Nullopt when unreadable.
    static std::optional<std::vector<uint8_t>> ReadForDecoding(const std::string& file);

private:
    std::string file_;
    int64_t samples_ = 0;
    int channels_ = 0;
    int frequency_ = 0;
};

}  // namespace platform
