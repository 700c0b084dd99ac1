#pragma once
#include "platform/core/object.h"
#include "platform/data/fields.h"

class RouteBase;

// One leg out of a route point: where to, how long the drive takes, and whether the vehicle
// drives it facing the other way.
struct Destination {
    platform::Ref<RouteBase> m_route;
    float m_duration = 1;
    bool m_isBackward = false;

    Destination() = default;
    Destination(platform::Ref<RouteBase> route, float duration, bool isBackward = false)
        : m_route(route), m_duration(duration), m_isBackward(isBackward) {}
    Destination(const Destination& other, float duration)
        : m_route(other.m_route), m_duration(duration), m_isBackward(other.m_isBackward) {}

    void Describe(platform::Fields& f) {
        f.Field("m_route", m_route);
        f.Field("m_duration", m_duration);
        f.Field("m_isBackward", m_isBackward);
    }
};
