#pragma once
#include <optional>

#include "framework/values/timer.h"
#include "outreach/i_cross_promo_view.h"
#include "platform/core/behaviour.h"

class PopupIcon;
namespace platform {
class CanvasGroup;
class RectTransform;
}  // namespace platform

// The popup: one promoted app at a time, fading in, and stepping to the next app when closed.
class CrossPromoPopup : public platform::Behaviour, public ICrossPromoView {
    QLLBY_COMPONENT(CrossPromoPopup)

public:
    static constexpr float kFadeSeconds = 0.2f;

    void Describe(platform::Fields& f) override;
    CrossPromoManager* GetCrossPromoManager() const override;
    bool IsVisible() const override;
    void InitView(CrossPromoManager* manager, CrossPromoPersister* persister, bool hideAdText) override;
    void Show(int delay) override;
    void Hide() override;
    void UpdateView(float dt) override;
    // The icon's press closes the popup too.
    void OnIconPress() override { OnClose(); }
    void OnClose();
    void RefreshIcon();
    void AddIndex();
    int Index() const { return m_indexPopup; }
    bool IsWaiting() const { return m_timer.has_value(); }

    platform::Ref<PopupIcon> m_icon;
    platform::Ref<platform::RectTransform> m_closeButton;
    float m_scaleSize = 1;

private:
    void ShowNow();

    platform::Ref<CrossPromoPersister> m_persister;
    platform::Ref<CrossPromoManager> m_manager;
    platform::Ref<platform::CanvasGroup> m_canvasGroup;
    std::optional<Timer> m_timer;
    // The fade-in: seconds into it while it runs.
    std::optional<float> m_tweenShow;
    int m_indexPopup = 0;
};
