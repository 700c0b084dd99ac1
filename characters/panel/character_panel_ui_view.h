#pragma once
#include <vector>

#include "characters/panel/character_panel_ui_view_slot.h"
#include "platform/core/behaviour.h"
#include "platform/core/vector2.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/vertical_layout_group.h"

class CharacterPanelUI;
class CharacterPanelUIScrollRect;
class ZovCharacter;

// The side panel's list of slots, filled from the top.
class CharacterPanelUIView : public platform::Behaviour {
    QLLBY_COMPONENT(CharacterPanelUIView)

public:
    void Describe(platform::Fields&) override {}

    void InitCharacterPanelView(CharacterPanelUI* panel);
    // The slots take, in order, the characters that are not in the current location.
    void AfterInitComponent(const std::vector<ZovCharacter*>& characters);
    void OnStartGame();
    void UpdateCharacterPanelView(float dt);
    void OnAttachChar(int index, ZovCharacter* character);
    // Every character from `endIndex` on moves one slot down.
    void RollDown(int endIndex);
    // -1 only when every slot is taken.
    int FindEmptySlotIndex() const;
    int FindNextUnemptyIndex(int start) const;
    // Closes the gaps: characters move up, the empty slots at the end shrink away.
    void AutoFit();
    void SetEmptySlot(int start);
    void AddCharacterOnRuntime(ZovCharacter* character);
    bool SlotIsAnimating() const;
    // The layout first, so that slot positions read right after it are current.
    void Redraw();
    void CheckSlotInsideOfScreen();
    // Grows the given slot's character; with none, the previous selection shrinks back to fit.
    void SetSelectedSlot(CharacterPanelUIViewSlot* slot);
    CharacterPanelUIViewSlot* SelectedSlot() const { return m_selectedSlot.Get(); }
    // The selected slot's character goes into the scene under the finger.
    void OnDetachChar(platform::Vector2 screenPos);
    void OnViewPointerDown(bool down);
    CharacterPanelUIScrollRect* Scroller() const { return m_scroller.Get(); }
    platform::RectTransform* RT() const { return m_rt.Get(); }

    CharacterPanelUI* CharPanel() const { return m_charPanel.Get(); }
    std::vector<CharacterPanelUIViewSlot*> Slots() const;

private:
    platform::Ref<CharacterPanelUI> m_charPanel;
    std::vector<platform::Ref<CharacterPanelUIViewSlot>> m_slots;
    platform::Ref<CharacterPanelUIScrollRect> m_scroller;
    platform::Ref<platform::RectTransform> m_rt;
    platform::Ref<platform::VerticalLayoutGroup> m_layoutGroup;
    platform::Ref<CharacterPanelUIViewSlot> m_selectedSlot;
};
