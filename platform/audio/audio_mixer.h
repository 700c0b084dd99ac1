#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_mixer_group.h"
#include "platform/core/json_fwd.h"
#include "platform/resources/resources.h"

namespace platform {

// A tree of groups with named, exposed volume parameters in dB, read from JSON:
//   { "groups": [ {"name": "Master", "volume": 0}, {"name": "Music", "parent": "Master"} ],
//     "exposedParameters": [ {"name": "MasterVolume", "group": "Master"} ] }
// The first group is the master; a group without a parent hangs under it. Parameter access
// reports success: an unknown name gets false and changes nothing.
class AudioMixer : public Asset {
public:
    std::string_view TypeName() const override { return "AudioMixer"; }

    // Problems are logged against `file`; null when there is no usable group at all.
    static std::shared_ptr<AudioMixer> FromJson(const Json& json, const std::string& file);

    // The value is the group volume in dB, clamped into [-80, 20].
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    // Back to the authored value.
    bool ClearFloat(std::string_view name);
    std::vector<std::string> exposedParameters() const;

    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }
    std::shared_ptr<AudioMixerGroup> masterGroup() const { return groups_.empty() ? nullptr : groups_.front(); }
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
    // Groups whose path ("Master/Music") contains subPath, in authored order; all for "".
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;

private:
    struct Exposed {
        std::string name;
        std::shared_ptr<AudioMixerGroup> group;
    };
    const Exposed* FindExposed(std::string_view name) const;

    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::vector<Exposed> exposed_;
};

}  // namespace platform
