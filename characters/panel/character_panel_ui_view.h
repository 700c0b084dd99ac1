#pragma once
#include <vector>

#include "characters/panel/character_panel_ui_view_slot.h"
#include "platform/core/behaviour.h"

class CharacterPanelUI;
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

    CharacterPanelUI* CharPanel() const { return m_charPanel.Get(); }
    std::vector<CharacterPanelUIViewSlot*> Slots() const;

private:
    platform::Ref<CharacterPanelUI> m_charPanel;
    std::vector<platform::Ref<CharacterPanelUIViewSlot>> m_slots;
};
