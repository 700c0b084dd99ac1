#pragma once
#include <optional>

#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "platform/ui/i_begin_drag_handler.h"
#include "platform/ui/i_drag_handler.h"
#include "platform/ui/i_end_drag_handler.h"
#include "platform/ui/i_pointer_click_handler.h"
#include "platform/ui/i_pointer_down_handler.h"
#include "platform/ui/i_pointer_up_handler.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/base_sender_ev.h"

namespace platform {
class RectTransform;
}
class SfxManager;
class IGameplayOverlay;
class ZovUIButtonGroup;

// An overlay button: a click plays its sound, marks it selected (through its group when it has
// one) and broadcasts its event; a press squeezes it and keeps touches off the scene until the
// release; a drag that starts on a grouped button scrolls the group's row.
class ZovUIButton : public ZovComponentActive,
                    public IUpdateableComponent,
                    public platform::IPointerClickHandler,
                    public platform::IPointerDownHandler,
                    public platform::IPointerUpHandler,
                    public platform::IBeginDragHandler,
                    public platform::IDragHandler,
                    public platform::IEndDragHandler {
    QLLBY_COMPONENT(ZovUIButton)

public:
    static constexpr float kTapAnimTime = 0.1f;
    static constexpr float kDragHandOver = 5.0f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnPointerClick(platform::PointerEventData& eventData) override;
    void OnPointerDown(platform::PointerEventData& eventData) override;
    void OnPointerUp(platform::PointerEventData& eventData) override;
    void OnBeginDrag(platform::PointerEventData& eventData) override;
    void OnDrag(platform::PointerEventData& eventData) override;
    void OnEndDrag(platform::PointerEventData& eventData) override;
    // A held button must not leave the scene's input blocked once it is gone.
    void OnDisable() override;
    void OnDestroy() override;

    void Selected(bool statement);
    void BroadcastButtonEvent();
    void AddGroup(ZovUIButtonGroup* group);
    bool HasIndicator() const { return m_activeIndicator.Get() != nullptr; }
    ZovUIButtonGroup* ButtonGroup() const { return m_buttonGroup.Get(); }
    bool IsHoldingInput() const { return m_holdsInput; }

    platform::Ref<platform::RectTransform> m_targetObject;
    platform::Ref<platform::Node> m_activeIndicator;
    bool m_useTapAnimation = true;
    platform::Vector2 m_decreaseScaleBy{0.1f, 0.1f};
    BaseSenderEv m_onSelectedEventTrigger;
    SfxData m_onSelectedSound{"button"};

private:
    struct Squeeze {
        platform::Vector2 from, to;
        float elapsed = 0;
    };
    void TweenScale(platform::Vector2 to);
    void SetTargetScale(platform::Vector2 scale);
    platform::Vector2 TargetScale() const;
    void HoldInput(bool hold);

    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<ZovUIButtonGroup> m_buttonGroup;
    platform::Ref<IGameplayOverlay> m_gameplayUI;
    platform::Vector2 m_startDragPos{0, 0};
    std::optional<Squeeze> m_tweenScale;
    platform::Vector2 m_defaultScale{1, 1};
    // Whether this button told the overlay it is held, so only its own release clears it.
    bool m_holdsInput = false;
};
