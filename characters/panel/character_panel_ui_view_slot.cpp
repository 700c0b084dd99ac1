/*
 * Holds one character in the panel's list and animates its arrival, its scale and the slot's own
 * size. SetCharacter starts three interpolations, for the character's position and scale and for
 * the slot's size, and UpdateCharacterPanelViewSlot advances them. AddCharacterAtRuntime puts a
 * character in place at once and animates only the scale. A press selects the slot through the
 * view, which enlarges the character, and the release shrinks it again.
 */
#include "characters/panel/character_panel_ui_view_slot.h"

#include "characters/panel/character_panel_ui.h"
#include "characters/panel/character_panel_ui_view.h"
#include "characters/zov_character.h"
#include "platform/data/component_registry.h"
#include "platform/ui/rect_transform_utility.h"
#include "play/engine/components/i_active_component.h"
#include "play/engine/input/i_user_input_drag.h"
#include "play/engine/objects/zov_object.h"

using platform::Node;
using platform::Vector2;
using platform::Vector3;

QLLBY_REGISTER_COMPONENT(CharacterPanelUIViewSlot);

Vector2 CharacterPanelUIViewSlot::SizeFor(const ZovCharacter* character) {
    if (!character) return {0, 0};
    return character->m_isAdult ? Vector2{100, 140} : Vector2{100, 120};
}

Vector2 CharacterPanelUIViewSlot::SlotSize() const {
    const platform::RectTransform* rt = m_slotRT.Get();
    if (!rt) return {0, 0};
    const auto r = rt->rect();
    return {r.width, r.height};
}

void CharacterPanelUIViewSlot::SetSlotSize(Vector2 size) {
    platform::RectTransform* rt = m_slotRT.Get();
    if (!rt) return;
    rt->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Horizontal, size.x);
    rt->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Vertical, size.y);
}

void CharacterPanelUIViewSlot::InitCharacterPanelViewSlot(CharacterPanelUIView* view) {
    m_view = view;
    m_slotRT = node() ? node()->GetComponent<platform::RectTransform>() : nullptr;
    // The sibling index serves as the index into the view's list, so the slots need consecutive
    // sibling positions from 0, in list order. Of four slots, index 0 has no PrevSlot, while index
    // 3 is the last, as 4 == 3 + 1, and has no NextSlot.
    SlotIndex = node() ? node()->GetSiblingIndex() : 0;
    const auto slots = view ? view->Slots() : std::vector<CharacterPanelUIViewSlot*>{};
    IsFirstIndex = SlotIndex == 0;
    IsLastIndex = static_cast<int>(slots.size()) == SlotIndex + 1;
    PrevSlot = SlotIndex - 1 >= 0 && SlotIndex - 1 < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(SlotIndex - 1)] : nullptr;
    NextSlot = SlotIndex + 1 < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(SlotIndex + 1)] : nullptr;
    if (Character()) SetSlotSize(SizeFor(Character()));
    // AutoFit works on the whole list, so it is left to the last slot, when those before it have
    // their rectangles.
    if (IsLastIndex && view) view->AutoFit();
}

void CharacterPanelUIViewSlot::MarkDraggable() {
    ZovCharacter* c = Character();
    Node* n = c ? c->node() : nullptr;
    if (!n) return;
    // Only drag handlers on the character's own node are looked at, and one that is not an
    // IActiveComponent is left as it is.
    for (IUserInputDrag* drag : n->GetComponents<IUserInputDrag>())
        if (auto* active = dynamic_cast<IActiveComponent*>(drag)) active->SetIsActive(true);
}

void CharacterPanelUIViewSlot::AfterInitComponent(ZovCharacter* character) {
    SetCharacter(character);
    CharacterPanelUIView* view = m_view.Get();
    if (character) {
        if (view && view->CharPanel()) character->ToggleCharacterDisabler(false, view->CharPanel());
        MarkDraggable();
    }
    CheckIfInsideOfScreen();
}

void CharacterPanelUIViewSlot::SetCharacter(ZovCharacter* character) {
    m_character = character;
    OnCharacterSet();
}

void CharacterPanelUIViewSlot::OnCharacterSet() {
    ZovCharacter* c = Character();
    // A null character leaves the slot's size and node as they are; shrinking is OnEmpty's work.
    if (!c || !c->node()) return;
    IsAnimating = true;
    if (node()) node()->SetActive(true);
    Node* cn = c->node();
    // The world position is kept, so localPosition below is where the character now stands and the
    // slide to the slot's origin starts without a jump.
    cn->SetParent(node(), true);
    if (ZovObject* obj = c->Owner()) obj->Tweener().StopScaleTweens();
    m_characterPosInterpolation = std::make_unique<InterpolationVec3>(Timing(kDuration), cn->localPosition(), Vector3{0, 0, 0}, true);
    platform::Ref<Node> target(cn);
    m_characterPosInterpolation->OnLerp = [target](Vector3 p) {
        if (Node* t = target.Get()) t->SetLocalPosition(p);
    };
    // Replaces a shrink left from OnEmpty along with its OnDone, which would switch the slot off.
    m_slotSizeInterpolation = std::make_unique<InterpolationVec2>(SlotSize(), SizeFor(c), kDuration);
    m_slotSizeInterpolation->OnLerp = [this](Vector2 s) { SetSlotSize(s); };
    ScaleToFitUI([this] {
        MarkDraggable();
        IsAnimating = false;
    });
}

void CharacterPanelUIViewSlot::AddCharacterAtRuntime(ZovCharacter* character) {
    if (!character || !character->node()) return;
    m_character = character;
    CharacterPanelUIView* view = m_view.Get();
    if (view && view->CharPanel()) character->ToggleCharacterDisabler(false, view->CharPanel());
    if (node()) node()->SetActive(true);
    // A shrink still running from an earlier emptying would otherwise close the slot again.
    m_slotSizeInterpolation.reset();
    SetSlotSize(SizeFor(character));
    Node* cn = character->node();
    cn->SetParent(node(), true);
    cn->SetLocalPosition(Vector3{0, 0, cn->localPosition().z});
    if (ZovObject* obj = character->Owner()) obj->Tweener().StopScaleTweens();
    ScaleToFitUI(nullptr);
}

// The node stays active until the shrink ends, so the slots below close up gradually.
void CharacterPanelUIViewSlot::OnEmpty() {
    m_slotSizeInterpolation = std::make_unique<InterpolationVec2>(SlotSize(), Vector2{0, 0}, kDuration);
    m_slotSizeInterpolation->OnLerp = [this](Vector2 s) { SetSlotSize(s); };
    m_slotSizeInterpolation->OnDone = [this] {
        if (node()) node()->SetActive(false);
    };
}

// Starts from the current scale, so it can take over from a half-finished change. Without a
// character it returns early and `done` is never called.
void CharacterPanelUIViewSlot::ScaleToFitUI(std::function<void()> done) {
    ZovCharacter* c = Character();
    Node* cn = c ? c->node() : nullptr;
    if (!cn) return;
    const Vector3 s = cn->localScale();
    m_characterScaleInterpolation = std::make_unique<InterpolationVec2>(Vector2{s.x, s.y}, Vector2{kFitScale, kFitScale}, kDuration);
    platform::Ref<Node> target(cn);
    m_characterScaleInterpolation->OnLerp = [target](Vector2 v) {
        if (Node* t = target.Get()) t->SetLocalScale(Vector3{v.x, v.y, t->localScale().z});
    };
    if (done) m_characterScaleInterpolation->OnDone = std::move(done);
}

// Adds 1 to the present x and y scale, not to kFitScale: from 1.2 it goes to 2.2.
void CharacterPanelUIViewSlot::Upscale() {
    ZovCharacter* c = Character();
    Node* cn = c ? c->node() : nullptr;
    if (!cn) return;
    const Vector3 s = cn->localScale();
    m_characterScaleInterpolation =
        std::make_unique<InterpolationVec2>(Vector2{s.x, s.y}, Vector2{s.x + 1, s.y + 1}, kDuration);
    platform::Ref<Node> target(cn);
    m_characterScaleInterpolation->OnLerp = [target](Vector2 v) {
        if (Node* t = target.Get()) t->SetLocalScale(Vector3{v.x, v.y, t->localScale().z});
    };
}

void CharacterPanelUIViewSlot::UpdateCharacterPanelViewSlot(float dt) {
    if (m_characterPosInterpolation && !m_characterPosInterpolation->Run(dt)) m_characterPosInterpolation.reset();
    if (m_characterScaleInterpolation && !m_characterScaleInterpolation->Run(dt)) m_characterScaleInterpolation.reset();
    if (m_slotSizeInterpolation && !m_slotSizeInterpolation->Run(dt)) m_slotSizeInterpolation.reset();
}

void CharacterPanelUIViewSlot::CheckIfInsideOfScreen() {
    ZovCharacter* c = Character();
    CharacterPanelUIView* view = m_view.Get();
    CharacterPanelUI* panel = view ? view->CharPanel() : nullptr;
    if (!c || !c->node() || !view || !view->RT() || !node()) return;
    const platform::Camera* cam = panel ? panel->UICamera() : nullptr;
    const Vector2 screen = platform::RectTransformUtility::WorldToScreenPoint(cam, node()->position());
    Vector2 local{0, 0};
    platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(view->RT(), screen, cam, local);
    const float h = SlotSize().y;
    const float H = view->RT()->rect().height;
    // The bounds fit a view whose pivot is at its top edge, with y running down to -H. For H = 600
    // and h = 120 the character shows while -660 < y < 60, that is, while part of a slot centred
    // on its position can be in view. Only the character is switched, so the slot keeps its place
    // in the layout.
    c->node()->SetActive(-H - h / 2 < local.y && local.y < h / 2);
}

void CharacterPanelUIViewSlot::OnPointerDown(platform::PointerEventData&) {
    CharacterPanelUIView* view = m_view.Get();
    if (!view) return;
    view->OnViewPointerDown(true);
    // An empty slot is not selected, and without a selection the scroll view detaches nothing.
    if (Character()) view->SetSelectedSlot(this);
}

void CharacterPanelUIViewSlot::OnPointerUp(platform::PointerEventData&) {
    ScaleToFitUI(nullptr);
    if (CharacterPanelUIView* view = m_view.Get()) view->OnViewPointerDown(false);
}
