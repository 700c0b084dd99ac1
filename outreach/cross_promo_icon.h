#pragma once
#include <memory>
#include <string>

#include "platform/core/behaviour.h"

namespace platform {
class Image;
class RectTransform;
class Sprite;
}  // namespace platform

class ICrossPromoView;

// One promoted app on a cross-promotion view: its image, and its link opened when pressed.
class CrossPromoIcon : public platform::Behaviour {
public:
    void Describe(platform::Fields& f) override;
    virtual void InitCrossPromoIcon(ICrossPromoView* controller, float scaleSize, bool hideAdText);
    void SetSpriteAndUrl(std::shared_ptr<platform::Sprite> sprite, std::string url);
    virtual void OnPress();
    // Opens a link the feed may lead to (https, or plain http on this machine), then tells the view.
    virtual void OpenURL();
    void Show();
    void Hide();
    float GetWidth() const;
    float GetHeight() const;
    float GetScaledWidth() const { return GetWidth() * m_scaleSize; }
    float GetScaledHeight() const { return GetHeight() * m_scaleSize; }
    const std::string& Url() const { return m_url; }

    platform::Ref<platform::Image> m_image;
    platform::Ref<platform::RectTransform> m_placeHolder;

protected:
    ICrossPromoView* m_controller = nullptr;
    platform::Ref<platform::RectTransform> m_rect;
    float m_scaleSize = 1;
    std::string m_url;
};
