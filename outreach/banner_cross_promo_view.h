#pragma once
#include <optional>

#include "framework/values/timer.h"
#include "platform/core/behaviour.h"

class BannerCrossPromoIcon;
class BannerCrossPromoManager;
class BannerCrossPromoPersister;

// The promotion strip: one icon of the saved feed at a time, shown after an optional delay.
class BannerCrossPromoView : public platform::Behaviour {
    QLLBY_COMPONENT(BannerCrossPromoView)

public:
    void Describe(platform::Fields& f) override;
    void InitView(BannerCrossPromoManager* controller, BannerCrossPromoPersister* persister);
    // Nothing while a delay runs or the strip is up; 0 shows it at once.
    void Show(int delay);
    void Hide();
    void UpdateView(float dt);
    // Draws the entry at the current index (back to the first when the feed got shorter).
    void RefreshIcon();
    void AddIndex();
    void OnTop();
    void SetScale(float scale);
    bool IsShowing() const;
    bool IsVisible() const { return IsShowing(); }
    void OnIconPress() {}
    int Index() const { return m_indexImage; }
    bool IsWaiting() const { return m_timer.has_value(); }

    platform::Ref<BannerCrossPromoIcon> m_icon;

private:
    platform::Ref<BannerCrossPromoManager> m_controller;
    platform::Ref<BannerCrossPromoPersister> m_persister;
    std::optional<Timer> m_timer;
    int m_indexImage = -1;
};
