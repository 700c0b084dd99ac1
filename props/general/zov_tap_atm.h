/*
 * Declares a cash machine that takes a tap only when it is active, not blinking and still has
 * notes queued. The timer, the two flags and the blink count together hold the place in a blink
 * run, which UpdateComponent advances. The queue is filled at init and shrinks with each handout.
 */
#pragma once
#include <optional>
#include <vector>

#include "framework/values/timer.h"
#include "platform/core/node.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"

class SfxManager;
class ZovSurfacePart;

// A cash machine: a tap blinks its light three times and then hands out the next banknote.
class ZovTapAtm : public ZovComponentActive, public IUpdateableComponent, public IUserInputTap {
    QLLBY_COMPONENT(ZovTapAtm)

public:
    // Time between two changes of the light, in the unit of dt.
    static constexpr float kBlinkStep = 0.05f;
    static constexpr int kBlinks = 3;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    bool IsTappable() const { return IsActive() && !m_isBlinking && !m_money.empty(); }

    bool IsBlinking() const { return m_isBlinking; }
    // Counts queued entries, which can include notes whose node is gone until HandOut skips them.
    size_t MoneyLeft() const { return m_money.size(); }

    // Its children are the banknotes.
    platform::Ref<platform::Node> m_moneyPlace;
    platform::Ref<platform::SpriteRenderer> m_indicator;
    platform::Ref<ZovSurfacePart> m_atmSurface;

private:
    void SetIndicatorAlpha(float alpha);
    void HandOut();

    platform::Ref<SfxManager> m_sfxManager;
    std::vector<platform::Ref<platform::Node>> m_money;
    std::optional<Timer> m_timer;
    bool m_isBlinking = false;
    // True when the next step lights the indicator, false when it darkens it.
    bool m_isFadeIn = false;
    int m_blinkCount = 0;
};
