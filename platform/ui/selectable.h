#pragma once
#include <memory>

#include "platform/core/behaviour.h"
#include "platform/core/color.h"
#include "platform/data/fields.h"
#include "platform/render/sprite.h"
#include "platform/ui/i_pointer_down_handler.h"
#include "platform/ui/i_pointer_enter_handler.h"
#include "platform/ui/i_pointer_exit_handler.h"
#include "platform/ui/i_pointer_up_handler.h"
#include "platform/ui/graphic.h"

namespace platform {


// The tints of a colour-tint transition, multiplied into the target graphic's colour.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{245.0f / 255, 245.0f / 255, 245.0f / 255, 1};
    Color pressedColor{200.0f / 255, 200.0f / 255, 200.0f / 255, 1};
    Color selectedColor{245.0f / 255, 245.0f / 255, 245.0f / 255, 1};
    Color disabledColor{200.0f / 255, 200.0f / 255, 200.0f / 255, 0.5f};
    float colorMultiplier = 1;
    void Describe(Fields& f) {
        f.Field("normalColor", normalColor);
        f.Field("highlightedColor", highlightedColor);
        f.Field("pressedColor", pressedColor);
        f.Field("selectedColor", selectedColor);
        f.Field("disabledColor", disabledColor);
        f.Field("colorMultiplier", colorMultiplier);
    }
};

// The sprites of a sprite-swap transition (the target image's own sprite is the normal one).
struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> selectedSprite;
    std::shared_ptr<Sprite> disabledSprite;
    void Describe(Fields& f) {
        f.Field("highlightedSprite", highlightedSprite);
        f.Field("pressedSprite", pressedSprite);
        f.Field("selectedSprite", selectedSprite);
        f.Field("disabledSprite", disabledSprite);
    }
};

// Base of the controls a pointer works: its state (normal, highlighted while the pointer is over
// it, pressed while held with the pointer over it, selected after a press, disabled) shown on the
// target graphic by a colour tint or a sprite swap, applied at once. A control is interactable
// when its own flag is set and no CanvasGroup above it says otherwise.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // Its own flag and every CanvasGroup above it.
    bool IsInteractable() const;
    Transition transition() const { return transition_; }
    void SetTransition(Transition t) { transition_ = t; }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c) { colors_ = c; }
    const SpriteState& spriteState() const { return sprites_; }
    void SetSpriteState(const SpriteState& s) { sprites_ = s; }
    Graphic* targetGraphic() const { return target_.Get(); }
    void SetTargetGraphic(Graphic* g) { target_ = g; }

    SelectionState currentSelectionState() const;
    // Held down by the pointer right now (whether or not the pointer is still over it).
    bool isPointerDown() const { return pointerDown_; }
    bool isPointerInside() const { return pointerInside_; }
    bool IsPressed() const { return isActiveAndEnabled() && IsInteractable() && pointerDown_ && pointerInside_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Describe(Fields& f) override;

protected:
    void ApplyState();

private:
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    SpriteState sprites_;
    Ref<Graphic> target_;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    SelectionState shown_ = SelectionState::Normal;
    bool shownOnce_ = false;
};

}  // namespace platform

QLLBY_ENUM_NAMES(platform::Selectable::Transition, {"None", 0}, {"ColorTint", 1}, {"SpriteSwap", 2});
