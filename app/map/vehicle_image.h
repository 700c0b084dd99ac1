#pragma once
#include <memory>

#include "platform/core/vector2.h"
#include "platform/data/fields.h"
#include "platform/render/sprite.h"

// The pictures of a vehicle by heading, and the scales that mirror the side view.
struct VehicleImage {
    std::shared_ptr<platform::Sprite> m_upImage;
    std::shared_ptr<platform::Sprite> m_downImage;
    std::shared_ptr<platform::Sprite> m_horizontalImage;
    platform::Vector2 m_leftScale{1, 1};
    platform::Vector2 m_rightScale{-1, 1};

    void Describe(platform::Fields& f) {
        f.Field("m_upImage", m_upImage);
        f.Field("m_downImage", m_downImage);
        f.Field("m_horizontalImage", m_horizontalImage);
        f.Field("m_leftScale", m_leftScale);
        f.Field("m_rightScale", m_rightScale);
    }
};
