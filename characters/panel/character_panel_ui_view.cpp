/*
 * Keeps the panel's characters packed from the first slot on and carries out what the panel and
 * the scroll view ask of the list. Set-up collects the slots, and AfterInitComponent then fills
 * them. Later, OnAttachChar makes room through RollDown, and OnDetachChar gives up the selected
 * character and closes the gap through AutoFit. RollDown relies on the empty slots standing at the
 * end, which is the order AutoFit restores. The selected slot links a press on a slot to the drag
 * that may take its character out.
 */
#include "characters/panel/character_panel_ui_view.h"

#include <algorithm>

#include "characters/panel/character_panel_ui.h"
#include "characters/panel/character_panel_ui_scroll_rect.h"
#include "characters/zov_character.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "play/engine/controllers/zov_game_controller.h"

QLLBY_REGISTER_COMPONENT(CharacterPanelUIView);

// Builds a fresh list without the slots that are gone, so indexes count the living slots only.
std::vector<CharacterPanelUIViewSlot*> CharacterPanelUIView::Slots() const {
    std::vector<CharacterPanelUIViewSlot*> out;
    for (const auto& s : m_slots)
        if (CharacterPanelUIViewSlot* slot = s.Get()) out.push_back(slot);
    return out;
}

void CharacterPanelUIView::InitCharacterPanelView(CharacterPanelUI* panel) {
    m_charPanel = panel;
    m_rt = node() ? node()->GetComponent<platform::RectTransform>() : nullptr;
    m_scroller = node() ? node()->GetComponent<CharacterPanelUIScrollRect>() : nullptr;
    if (CharacterPanelUIScrollRect* scroller = m_scroller.Get()) scroller->InitCharacterPanelUIScrollRect(this);
    m_layoutGroup = node() ? node()->GetComponentInChildren<platform::VerticalLayoutGroup>(true) : nullptr;
    m_slots.clear();
    if (node())
        for (CharacterPanelUIViewSlot* s : node()->GetComponentsInChildren<CharacterPanelUIViewSlot>(true))
            m_slots.emplace_back(s);
    // The list is complete before the first slot is initialised, because each slot looks up its
    // neighbours in Slots().
    for (CharacterPanelUIViewSlot* s : Slots()) s->InitCharacterPanelViewSlot(this);
    if (panel) panel->Show(false, false);
}

void CharacterPanelUIView::AfterInitComponent(const std::vector<ZovCharacter*>& characters) {
    CharacterPanelUI* panel = m_charPanel.Get();
    ZovGameController* game = panel ? panel->GameController() : nullptr;
    const std::string here = game ? game->GameSceneName : std::string();
    std::vector<ZovCharacter*> waiting;
    // Without a game controller `here` is empty and every non-null character counts as waiting.
    for (ZovCharacter* c : characters)
        if (c && (c->CurrentScene.empty() || c->CurrentScene != here)) waiting.push_back(c);
    const auto slots = Slots();
    // Slots beyond the waiting characters are called too, with null. With 6 slots and 8 waiting,
    // the last two get no slot and are named in the log.
    for (size_t i = 0; i < slots.size(); ++i) slots[i]->AfterInitComponent(i < waiting.size() ? waiting[i] : nullptr);
    if (waiting.size() > slots.size()) {
        std::string names;
        for (size_t i = slots.size(); i < waiting.size(); ++i)
            names += (names.empty() ? "" : ", ") + waiting[i]->m_charId;
        platform::Log::Error("CharacterPanelUI: " + std::to_string(slots.size()) +
                             " slots are too few; these characters stay under the pool: " + names);
    }
}

// Characters placed by AfterInitComponent have had no panel-entry call from it; the call is made
// here.
void CharacterPanelUIView::OnStartGame() {
    CharacterPanelUI* panel = m_charPanel.Get();
    if (!panel) return;
    for (CharacterPanelUIViewSlot* s : Slots())
        if (ZovCharacter* c = s->Character()) panel->OnEnterCharPanel(c);
}

void CharacterPanelUIView::UpdateCharacterPanelView(float dt) {
    for (CharacterPanelUIViewSlot* s : Slots()) s->UpdateCharacterPanelViewSlot(dt);
}

int CharacterPanelUIView::FindEmptySlotIndex() const {
    const auto slots = Slots();
    for (size_t i = 0; i < slots.size(); ++i)
        if (!slots[i]->Character()) return static_cast<int>(i);
    return -1;
}

int CharacterPanelUIView::FindNextUnemptyIndex(int start) const {
    const auto slots = Slots();
    for (int i = std::max(start, 0); i < static_cast<int>(slots.size()); ++i)
        if (slots[static_cast<size_t>(i)]->Character()) return i;
    return -1;
}

// Goes from the last slot upwards, so that each character is copied on before its slot is
// overwritten. With A, B, C and a free fourth slot, RollDown(1) puts C in the fourth slot and B in
// the third; the second still holds B until the caller overwrites it. The last slot has no next
// one, so it must be free or its character is overwritten.
void CharacterPanelUIView::RollDown(int endIndex) {
    const auto slots = Slots();
    for (int i = static_cast<int>(slots.size()) - 1; i >= std::max(endIndex, 0); --i) {
        CharacterPanelUIViewSlot* slot = slots[static_cast<size_t>(i)];
        CharacterPanelUIViewSlot* next = slot->NextSlot.Get();
        if (slot->Character() && next) next->SetCharacter(slot->Character());
    }
}

// With A, B, C and a free slot, attaching X at index 0 gives A, X, B, C: the newcomer goes below
// the chosen character. An empty chosen slot is passed over for the first free one, which leaves
// no gap. An index out of range changes nothing.
void CharacterPanelUIView::OnAttachChar(int index, ZovCharacter* character) {
    const auto slots = Slots();
    if (index < 0 || index >= static_cast<int>(slots.size())) return;
    CharacterPanelUIViewSlot* chosen = slots[static_cast<size_t>(index)];
    CharacterPanelUIViewSlot* receiver = nullptr;
    if (chosen->Character()) {
        RollDown(index + 1);
        receiver = chosen->NextSlot.Get();
    } else {
        const int empty = FindEmptySlotIndex();
        receiver = empty >= 0 ? slots[static_cast<size_t>(empty)] : nullptr;
    }
    if (receiver) receiver->SetCharacter(character);
}

void CharacterPanelUIView::AutoFit() {
    const auto slots = Slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i]->Character()) continue;
        const int next = FindNextUnemptyIndex(static_cast<int>(i));
        if (next < 0) {
            SetEmptySlot(static_cast<int>(i));
            return;
        }
        CharacterPanelUIViewSlot* from = slots[static_cast<size_t>(next)];
        ZovCharacter* moving = from->Character();
        // Emptied before the move, so that the loop finds this slot as a gap when it gets there.
        // A, -, C, D becomes A, C, D, - and SetEmptySlot(3) shrinks the last.
        from->ClearCharacter();
        slots[i]->SetCharacter(moving);
    }
}

void CharacterPanelUIView::SetEmptySlot(int start) {
    const auto slots = Slots();
    for (size_t i = static_cast<size_t>(std::max(start, 0)); i < slots.size(); ++i) slots[i]->OnEmpty();
}

void CharacterPanelUIView::AddCharacterOnRuntime(ZovCharacter* character) {
    if (!character) return;
    const int empty = FindEmptySlotIndex();
    const auto slots = Slots();
    if (empty < 0) {
        platform::Log::Error("CharacterPanelUI: no slot for character " + character->m_charId);
        return;
    }
    slots[static_cast<size_t>(empty)]->AddCharacterAtRuntime(character);
}

bool CharacterPanelUIView::SlotIsAnimating() const {
    for (CharacterPanelUIViewSlot* s : Slots())
        if (s->IsAnimating) return true;
    return false;
}

void CharacterPanelUIView::Redraw() {
    if (platform::VerticalLayoutGroup* layout = m_layoutGroup.Get()) {
        layout->CalculateLayoutInputVertical();
        layout->SetLayoutVertical();
    }
    if (CharacterPanelUIScrollRect* scroller = m_scroller.Get()) scroller->Redraw();
}

void CharacterPanelUIView::CheckSlotInsideOfScreen() {
    for (CharacterPanelUIViewSlot* s : Slots()) s->CheckIfInsideOfScreen();
}

void CharacterPanelUIView::SetSelectedSlot(CharacterPanelUIViewSlot* slot) {
    if (slot) slot->Upscale();
    else if (CharacterPanelUIViewSlot* old = m_selectedSlot.Get()) old->ScaleToFitUI(nullptr);
    m_selectedSlot = slot;
}

void CharacterPanelUIView::OnDetachChar(platform::Vector2 screenPos) {
    CharacterPanelUIViewSlot* slot = m_selectedSlot.Get();
    CharacterPanelUI* panel = m_charPanel.Get();
    ZovCharacter* character = slot ? slot->Character() : nullptr;
    if (!character || !panel) return;
    // A scale interpolation still running from the press would overwrite the room size the panel
    // sets next.
    slot->StopScaleInterpolation();
    character->ToggleCharacterDisabler(true, panel);
    panel->OnDetachChar(character, screenPos);
    slot->ClearCharacter();
    m_selectedSlot = nullptr;
    AutoFit();
    Redraw();
}

void CharacterPanelUIView::OnViewPointerDown(bool down) {
    if (CharacterPanelUI* panel = m_charPanel.Get()) panel->OnPointerDown(down);
}
