/*
 * Derives a control's state from its pointer flags, interactability and the current selection, and
 * shows it on the target graphic. The pointer handlers change a flag and call ApplyState, which
 * gets the state from currentSelectionState and writes to the graphic only if it differs from
 * shown_. Clearing shownOnce_ marks shown_ as stale and forces the next write.
 */
#include "platform/ui/selectable.h"

#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"

namespace platform {

void Selectable::SetInteractable(bool v) {
    interactable_ = v;
    ApplyState();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::InteractableAt(node()); }

// The order of the tests sets the priority. A press also selects the control, yet Pressed shows
// first; when the pointer slides off while held, the state falls through to Selected or Normal.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    if (EventSystem* es = EventSystem::current(); es && node() && es->currentSelectedGameObject() == node())
        return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::ApplyState() {
    const SelectionState s = isActiveAndEnabled() ? currentSelectionState() : SelectionState::Normal;
    if (shownOnce_ && s == shown_) return;
    shown_ = s;
    shownOnce_ = true;
    Graphic* g = target_.Get();
    if (!g) return;
    switch (transition_) {
        case Transition::ColorTint: {
            const Color* c = &colors_.normalColor;
            switch (s) {
                case SelectionState::Highlighted: c = &colors_.highlightedColor; break;
                case SelectionState::Pressed: c = &colors_.pressedColor; break;
                case SelectionState::Selected: c = &colors_.selectedColor; break;
                case SelectionState::Disabled: c = &colors_.disabledColor; break;
                default: break;
            }
            g->SetTint(*c * colors_.colorMultiplier);
            break;
        }
        case Transition::SpriteSwap: {
            auto* img = dynamic_cast<Image*>(g);
            if (!img) break;
            std::shared_ptr<Sprite> sprite;
            switch (s) {
                case SelectionState::Highlighted: sprite = sprites_.highlightedSprite; break;
                case SelectionState::Pressed: sprite = sprites_.pressedSprite; break;
                case SelectionState::Selected: sprite = sprites_.selectedSprite; break;
                case SelectionState::Disabled: sprite = sprites_.disabledSprite; break;
                // Normal leaves the pointer empty, which clears the override just as OnDisable
                // does.
                default: break;
            }
            img->SetOverrideSprite(sprite);
            break;
        }
        case Transition::None: break;
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    // A press on a disabled control leaves no flag, so the control doesn't turn Pressed if it
    // becomes interactable during the hold.
    if (!IsInteractable()) return;
    pointerDown_ = true;
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(node());
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without asking IsInteractable, since the control may have been disabled mid-press
    // and would otherwise come back still held.
    pointerDown_ = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyState();
}

void Selectable::Awake() {
    // A target that is already assigned wins over the graphic on the control's own node.
    if (!target_) target_ = node()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    shownOnce_ = false;
    ApplyState();
}

void Selectable::OnDisable() {
    // Without this reset, a control enabled again would show a hover or press from before.
    // shownOnce_ is cleared because the graphic is written below without updating shown_.
    pointerDown_ = pointerInside_ = false;
    shownOnce_ = false;
    // A disabled control shows its normal look, as if it were never touched.
    if (Graphic* g = target_.Get()) {
        // Tints multiply the graphic's colour, so white brings back that colour itself, not
        // normalColor.
        if (transition_ == Transition::ColorTint) g->SetTint(Color::white());
        if (auto* img = dynamic_cast<Image*>(g); img && transition_ == Transition::SpriteSwap) img->SetOverrideSprite(nullptr);
    }
}

// Canvas groups and selection change without telling the control: it looks again each frame.
void Selectable::Update() { ApplyState(); }

void Selectable::Describe(Fields& f) {
    f.Field("interactable", interactable_);
    f.Field("transition", transition_);
    f.Field("colors", colors_);
    f.Field("spriteState", sprites_);
    f.Field("targetGraphic", target_);
}

}  // namespace platform
