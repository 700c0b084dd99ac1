#pragma once
#include "platform/core/vector2.h"
#include "platform/data/callback_list.h"

// One waypoint of the ghost train: where it drives in the active layer's space, how long it
// waits first, and what the scene binds to its start and its arrival.
struct HauntedHousePath {
    platform::Vector2 m_destination;
    float m_delay = 0;
    platform::CallbackList<> m_onStartTrigger;
    platform::CallbackList<> m_onEndTrigger;

    void Describe(platform::Fields& f);
};
