/*
 * Turns pointer events into sound, selection, an event and a squeeze of the target. An inactive
 * button ignores them, except that a release still ends an input block it holds. HoldInput keeps
 * m_holdsInput and the overlay in step, and TweenScale only stores a Squeeze that UpdateComponent
 * then plays. InitComponent has to run first, as it finds the overlay, the sound manager and the
 * rest scale.
 */
#include "app/ui/zov_ui_button.h"

#include <algorithm>

#include "app/ui/zov_ui_button_group.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "play/engine/controllers/i_gameplay_overlay.h"
#include "play/engine/controllers/zov_game_controller.h"

QLLBY_REGISTER_COMPONENT(ZovUIButton);

void ZovUIButton::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_targetObject, m_activeIndicator, m_useTapAnimation, m_decreaseScaleBy, m_onSelectedEventTrigger,
                 m_onSelectedSound);
}

void ZovUIButton::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    ZovGameController* game = GameController();
    m_gameplayUI = game ? game->m_gameplayUI.Get() : nullptr;
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // With no target assigned the button squeezes itself.
    if (!m_targetObject) m_targetObject = node()->GetComponent<platform::RectTransform>();
    // Read once the target is settled and before any press: this is the scale a release returns
    // to.
    m_defaultScale = TargetScale();
}

bool ZovUIButton::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    return ZovComponentActive::OnReceiveEvent(ev, scope);
}

void ZovUIButton::UpdateComponent(float dt) {
    // Switched off by an event while held: the release may never reach an inactive button's
    // squeeze, so the block ends here.
    if (!IsActive() && m_holdsInput) HoldInput(false);
    if (!m_tweenScale) return;
    Squeeze& s = *m_tweenScale;
    s.elapsed += dt;
    // Clamped so that a long frame ends on the target scale. Halfway, at 0.05 s, a squeeze from 1
    // to 0.9 stands at 0.95.
    const float t = std::clamp(s.elapsed / kTapAnimTime, 0.0f, 1.0f);
    SetTargetScale({s.from.x + (s.to.x - s.from.x) * t, s.from.y + (s.to.y - s.from.y) * t});
    if (t >= 1.0f) m_tweenScale.reset();
}

void ZovUIButton::OnPointerClick(platform::PointerEventData&) {
    if (!IsActive()) return;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_onSelectedSound);
    if (ZovUIButtonGroup* group = m_buttonGroup.Get())
        group->SetSelected(this);
    else
        Selected(true);
    BroadcastButtonEvent();
}

void ZovUIButton::OnPointerDown(platform::PointerEventData&) {
    if (!IsActive()) return;
    HoldInput(true);
    // Measured from the rest scale, not the current one, so quick repeated presses do not shrink
    // the target further and further.
    TweenScale(m_defaultScale - m_decreaseScaleBy);
}

void ZovUIButton::OnPointerUp(platform::PointerEventData&) {
    // The block this button set ends with its release, even when it was switched off meanwhile.
    if (m_holdsInput) HoldInput(false);
    if (!IsActive()) return;
    TweenScale(m_defaultScale);
}

void ZovUIButton::OnBeginDrag(platform::PointerEventData& eventData) {
    if (!IsActive()) return;
    m_startDragPos = eventData.position;
}

void ZovUIButton::OnDrag(platform::PointerEventData& eventData) {
    if (!IsActive()) return;
    ZovUIButtonGroup* group = m_buttonGroup.Get();
    if (!group) return;
    // A move of (3, 4) has length 5, which is not below the limit, so it already hands the drag
    // over.
    if ((eventData.position - m_startDragPos).Magnitude() < kDragHandOver) return;
    platform::ScrollRect* scroller = group->Scroller();
    // Redirects the drag to the scroller, which then needs its own begin call because the drag
    // began on this button.
    eventData.pointerDrag = scroller ? scroller->node() : nullptr;
    if (scroller) scroller->OnBeginDrag(eventData);
}

void ZovUIButton::OnEndDrag(platform::PointerEventData&) {
    if (!IsActive()) return;
    m_startDragPos = {0, 0};
}

void ZovUIButton::OnDisable() {
    if (m_holdsInput) HoldInput(false);
}

// If OnDisable has already ended the block, the flag is false and the overlay is not told twice.
void ZovUIButton::OnDestroy() {
    if (m_holdsInput) HoldInput(false);
}

void ZovUIButton::Selected(bool statement) {
    if (platform::Node* indicator = m_activeIndicator.Get()) indicator->SetActive(statement);
}

void ZovUIButton::BroadcastButtonEvent() {
    // A button without an event id still plays its sound and is selected, but sends nothing.
    if (m_onSelectedEventTrigger.m_eventId.empty()) return;
    BaseSenderEv ev = m_onSelectedEventTrigger;
    BroadcastEvent(ev);
}

void ZovUIButton::AddGroup(ZovUIButtonGroup* group) { m_buttonGroup = group; }

void ZovUIButton::TweenScale(platform::Vector2 to) {
    if (!m_useTapAnimation) return;
    // Starts from the current scale and replaces a running squeeze, so a release halfway down
    // grows back from there without a jump.
    m_tweenScale = Squeeze{TargetScale(), to, 0};
}

platform::Vector2 ZovUIButton::TargetScale() const {
    const platform::RectTransform* target = m_targetObject.Get();
    if (!target) return m_defaultScale;
    const platform::Vector3& s = target->node()->localScale();
    return {s.x, s.y};
}

void ZovUIButton::SetTargetScale(platform::Vector2 scale) {
    platform::RectTransform* target = m_targetObject.Get();
    if (!target) return;
    platform::Node* n = target->node();
    // The squeeze covers x and y only; z keeps its value.
    n->SetLocalScale({scale.x, scale.y, n->localScale().z});
}

void ZovUIButton::HoldInput(bool hold) {
    m_holdsInput = hold;
    if (IGameplayOverlay* ui = m_gameplayUI.Get()) ui->OnButtonPressed(hold);
}
