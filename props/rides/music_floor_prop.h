#pragma once
#include <string>

#include "platform/core/object.h"

namespace platform {
class Fields;
class Node;
}  // namespace platform

// One tile of the music floor: its node (tap area and landing surface lie below it) and its note.
struct MusicFloorProp {
    platform::Ref<platform::Node> m_tone;
    std::string m_toneSfx;
    void Describe(platform::Fields& f);
};
