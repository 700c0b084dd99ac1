#pragma once
#include <string>
#include <vector>

#include "framework/audio/sfx_data.h"
#include "play/engine/scene/zov_scene_controller.h"

class CharacterUISelectionGroup;
class ICharacterUIPage;
class IPersister;
class ISceneSwitcher;
class SfxManager;
class ZovCharacter;
class ZovCharacterPersister;
struct CharacterUnitData;

// The customisation screen: a selection page listing every character and a page that dresses the
// active one. Its characters, buttons and wheels run on the play engine like any location.
class CharacterUIController : public ZovSceneController {
    QLLBY_COMPONENT(CharacterUIController)

public:
    static constexpr const char* kSceneName = "CharacterCustomization";

    void Describe(platform::Fields& f) override;
    void InitSceneController(ISceneStarter* sceneStarter) override;
    void StartSceneController(ISceneStarter* sceneStarter) override;

    void ToCustomizationPage();
    void ToSelectionPage();
    // The list's character of that id shows its saved design again; then the selection page.
    void ToSelectionPageAndReload(const std::string& id);
    void ToSelectionPageAndReset();
    void UpdateActiveChar(const std::string& id);
    // The list's characters' current records replace the saved ones of their ids; the records of
    // characters not in the list are kept.
    void UpdateAllCharacterData();
    void UpdateCharacterData(const std::string&) {}
    void PlaySelectedSound();
    // The character's current record, then the trash list, then the list of objects away from
    // home are written. False (and nothing written) without a character persister.
    bool SaveDesign(ZovCharacter* character);

    std::string ActiveCharID() const;
    CharacterUnitData* ActiveCharData() const;
    ZovCharacterPersister* Persister() const;
    IPersister* TrashPersister() const;
    IPersister* MoveableObjectPersister() const;
    CharacterUISelectionGroup* Group() const { return m_group.Get(); }
    std::vector<ICharacterUIPage*> Pages() const;

    platform::Ref<CharacterUISelectionGroup> m_group;
    SfxData m_selectedSound;

private:
    template <class Page>
    void ShowOnly();

    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<ISceneSwitcher> m_sceneTransitionManager;
    std::vector<platform::Ref<ICharacterUIPage>> m_pages;
};
