#pragma once
#include "platform/core/object.h"
#include "platform/core/vector2.h"

namespace platform {
class Fields;
class Node;
}  // namespace platform
class ZovSurfacePart;

// How a rider is found ready to hop onto the next belt section.
enum class SwitchConveyerMethod { NONE = 0, H_NEXT = 1, H_CURRENT = 2, V_NEXT = 3, V_CURRENT = 4 };

// One belt section: its surface node (riders are its children), its motion and its hand-over.
struct ConveyerData {
    platform::Ref<platform::Node> m_parts;
    platform::Vector2 m_direction{1, 0};
    platform::Ref<platform::Node> m_next;
    SwitchConveyerMethod m_switchMethod = SwitchConveyerMethod::NONE;
    float m_treshold = 0;
    bool m_reverseSort = false;
    platform::Ref<ZovSurfacePart> m_surface;

    void Describe(platform::Fields& f);
};
