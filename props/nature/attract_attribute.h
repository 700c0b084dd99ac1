#pragma once
#include "platform/core/node.h"
#include "platform/core/object.h"

// One jump route of a pool show: where a dolphin takes off, lands and how high it leaps.
class AttractAttribute {
public:
    platform::Ref<platform::Node> m_startPosition;
    platform::Ref<platform::Node> m_endPosition;
    platform::Ref<platform::Node> m_heightPosition;
};
