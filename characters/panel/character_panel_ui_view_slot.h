#pragma once
#include <functional>
#include <memory>

#include "platform/core/behaviour.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "platform/ui/i_pointer_down_handler.h"
#include "platform/ui/i_pointer_up_handler.h"
#include "platform/ui/rect_transform.h"
#include "tween/easing/interpolation_vec2.h"
#include "tween/easing/interpolation_vec3.h"

class CharacterPanelUIView;
class ZovCharacter;

// One place in the side panel's list: the parked character is a child of the slot's node,
// shown small, and the slot is as tall as that character (none when empty).
class CharacterPanelUIViewSlot : public platform::Behaviour,
                                 public platform::IPointerDownHandler,
                                 public platform::IPointerUpHandler {
    QLLBY_COMPONENT(CharacterPanelUIViewSlot)

public:
    static constexpr float kDuration = 0.1f;
    static constexpr float kFitScale = 25.0f;

    void Describe(platform::Fields&) override {}

    void InitCharacterPanelViewSlot(CharacterPanelUIView* view);
    void AfterInitComponent(ZovCharacter* character);
    ZovCharacter* Character() const { return m_character.Get(); }
    // Takes the character and moves it in.
    void SetCharacter(ZovCharacter* character);
    // The slot's reference alone, with no animation (the character has gone elsewhere).
    void ClearCharacter() { m_character = nullptr; }
    void OnCharacterSet();
    void AddCharacterAtRuntime(ZovCharacter* character);
    void OnEmpty();
    void ScaleToFitUI(std::function<void()> done);
    void Upscale();
    void StopScaleInterpolation() { m_characterScaleInterpolation.reset(); }
    void UpdateCharacterPanelViewSlot(float dt);
    // A character scrolled out of the view's band is hidden, and shown again when it comes back.
    void CheckIfInsideOfScreen();
    void OnPointerDown(platform::PointerEventData& eventData) override;
    void OnPointerUp(platform::PointerEventData& eventData) override;

    // 100 x 140 for an adult, 100 x 120 for a kid, nothing without a character.
    static platform::Vector2 SizeFor(const ZovCharacter* character);

    int SlotIndex = 0;
    bool IsFirstIndex = false;
    bool IsLastIndex = false;
    platform::Ref<CharacterPanelUIViewSlot> PrevSlot;
    platform::Ref<CharacterPanelUIViewSlot> NextSlot;
    bool IsAnimating = false;

private:
    platform::Vector2 SlotSize() const;
    void SetSlotSize(platform::Vector2 size);
    void MarkDraggable();

    platform::Ref<ZovCharacter> m_character;
    platform::Ref<CharacterPanelUIView> m_view;
    platform::Ref<platform::RectTransform> m_slotRT;
    std::unique_ptr<InterpolationVec3> m_characterPosInterpolation;
    std::unique_ptr<InterpolationVec2> m_characterScaleInterpolation;
    std::unique_ptr<InterpolationVec2> m_slotSizeInterpolation;
};
