#pragma once
#include <memory>
#include <string>

#include "platform/core/behaviour.h"

namespace platform {
class Image;
class RectTransform;
class Sprite;
}  // namespace platform

class BannerCrossPromoManager;

// The strip's icon: a promoted app's image that opens its link when pressed.
class BannerCrossPromoIcon : public platform::Behaviour {
    QLLBY_COMPONENT(BannerCrossPromoIcon)

public:
    void Describe(platform::Fields& f) override;
    void InitCrossPromoIcon(BannerCrossPromoManager* controller);
    void SetSpriteAndUrl(std::shared_ptr<platform::Sprite> sprite, std::string url);
    // Opens the link when there is one the feed may lead to.
    void OnPress();
    void OnTop();
    void SetScale(float scale);
    float GetWidth() const;
    float GetHeight() const;
    float GetScaledWidth() const { return GetWidth() * m_scaleSize; }
    float GetScaledHeight() const { return GetHeight() * m_scaleSize; }
    const std::string& Url() const { return m_url; }

    platform::Ref<platform::Image> m_image;

private:
    platform::Ref<BannerCrossPromoManager> m_controller;
    platform::Ref<platform::RectTransform> m_rect;
    std::string m_url;
    float m_scaleSize = 1;
};
