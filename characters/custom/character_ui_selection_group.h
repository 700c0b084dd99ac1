#pragma once
#include <string>
#include <vector>

#include "characters/character_persister_data.h"
#include "platform/core/behaviour.h"
#include "platform/ui/scroll_rect.h"

class CharacterUIController;
class CharacterUIParticlePlayer;
class CharacterUISelection;
class ZovCharacter;

// The scrolling list of every character on the selection page; sparkles follow the active one.
class CharacterUISelectionGroup : public platform::Behaviour {
    QLLBY_COMPONENT(CharacterUISelectionGroup)

public:
    void Describe(platform::Fields& f) override;
    void InitCharacterUISelectionGroup(CharacterUIController* controller);
    // Makes the selection's character the active one (saved at once) and moves the sparkles.
    void SetActiveChar(CharacterUISelection* selection);
    CharacterUISelection* ActiveSelection() const;
    ZovCharacter* GetCharacterByID(const std::string& id) const;
    CharactersData GetAllCharactersData() const;
    void PlayParticles();

    CharacterUIController* Controller() const { return m_controller.Get(); }
    platform::ScrollRect* Scroller() const { return m_scroller.Get(); }
    std::vector<CharacterUISelection*> Selections() const;

    platform::Ref<platform::ScrollRect> m_scroller;
    platform::Ref<CharacterUIParticlePlayer> m_selectionParticles;

private:
    void MoveParticlesTo(CharacterUISelection* selection);

    platform::Ref<CharacterUIController> m_controller;
    std::vector<platform::Ref<CharacterUISelection>> m_selections;
};
