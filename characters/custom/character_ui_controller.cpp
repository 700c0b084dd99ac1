/*
 * Runs the customisation screen: it switches pages, keeps the active character's id in the
 * persister and moves designs between characters and saved data. InitSceneController gathers the
 * managers and pages that the later calls depend on. Page changes go through ShowOnly, while
 * saving goes through SaveDesign for one character or UpdateAllCharacterData for the whole list. A
 * missing persister or group turns the calls that need it into no-ops or empty results.
 */
#include "characters/custom/character_ui_controller.h"

#include "characters/custom/character_ui_page_customization.h"
#include "characters/custom/character_ui_page_selection.h"
#include "characters/custom/character_ui_selection.h"
#include "characters/custom/character_ui_selection_group.h"
#include "play/persistence/i_object_trash_list.h"
#include "characters/view/zov_character_view.h"
#include "characters/zov_character.h"
#include "characters/zov_character_persister.h"
#include "framework/audio/audio_system.h"
#include "framework/engine/i_scene_switcher.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/persistence/game_persisters.h"
#include "framework/persistence/i_persister.h"
#include "platform/core/cached_cast.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/persistence/i_moved_objects_list.h"
#include "play/persistence/zov_game_persister.h"

QLLBY_REGISTER_COMPONENT(CharacterUIController);

// The constant exists for the side effect of its initialiser, which registers the method under
// this name during static initialisation; nothing reads the value.
[[maybe_unused]] static const bool kBackMethod = platform::ComponentRegistry::RegisterMethod<CharacterUIController>(
    "ToSelectionPageAndReset", &CharacterUIController::ToSelectionPageAndReset);

void CharacterUIController::Describe(platform::Fields& f) {
    ZovSceneController::Describe(f);
    QLLBY_FIELDS(f, m_group, m_selectedSound);
}

void CharacterUIController::InitSceneController(ISceneStarter* sceneStarter) {
    ZovSceneController::InitSceneController(sceneStarter);
    m_sceneTransitionManager = FindSystem<ISceneSwitcher>(sceneStarter);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // Initialisation goes on without a persister, so the screen can still be shown; the methods
    // that use it test for null themselves.
    if (!Persister()) platform::Log::Error("CharacterUIController: no character persister; designs cannot be saved");

    // Clearing first keeps a repeated initialisation from listing the same page twice.
    m_pages.clear();
    if (platform::Node* content = m_gameContent.Get())
        for (ICharacterUIPage* page : content->GetComponentsInChildren<ICharacterUIPage>(true)) m_pages.emplace_back(page);
    // Each page gets its controller before any page is shown through ShowOnly, because the
    // dressing page asks it for the active id in ShowPage.
    for (ICharacterUIPage* page : Pages()) page->InitCharacterUIPage(this);
    if (CharacterUISelectionGroup* group = m_group.Get()) group->InitCharacterUISelectionGroup(this);

    // The name is kept in the controller and, when the game persister is found, recorded there as
    // well.
    GameSceneName = kSceneName;
    GamePersisters* registry = GamePersister();
    if (ZovGamePersister* scenes = registry ? registry->GetPersister<ZovGamePersister>() : nullptr)
        scenes->SetScene(kSceneName);
}

void CharacterUIController::StartSceneController(ISceneStarter* sceneStarter) {
    ZovSceneController::StartSceneController(sceneStarter);
    // The switcher is told that the scene is ready only after the base class has finished its own
    // start.
    if (ISceneSwitcher* transition = m_sceneTransitionManager.Get()) transition->OnSceneReady();
}

// References that no longer resolve are left out, so callers can use the returned pointers without
// null tests.
std::vector<ICharacterUIPage*> CharacterUIController::Pages() const {
    std::vector<ICharacterUIPage*> out;
    for (const auto& p : m_pages)
        if (ICharacterUIPage* page = p.Get()) out.push_back(page);
    return out;
}

template <class Page>
void CharacterUIController::ShowOnly() {
    // The choice is made by dynamic type, so a class derived from Page is shown too. If no page
    // matches, all of them end up hidden.
    for (ICharacterUIPage* page : Pages()) {
        if (dynamic_cast<Page*>(page)) page->ShowPage();
        else page->HidePage();
    }
}

void CharacterUIController::ToCustomizationPage() { ShowOnly<CharacterUIPageCustomization>(); }

void CharacterUIController::ToSelectionPage() {
    ShowOnly<CharacterUIPageSelection>();
    if (CharacterUISelectionGroup* group = m_group.Get()) group->PlayParticles();
}

// An unknown id or a character without a view skips the reset, but the selection page is shown all
// the same.
void CharacterUIController::ToSelectionPageAndReload(const std::string& id) {
    CharacterUISelectionGroup* group = m_group.Get();
    if (ZovCharacter* character = group ? group->GetCharacterByID(id) : nullptr)
        if (ZovCharacterView* view = character->CharacterView()) view->ResetCharacterDesign();
    ToSelectionPage();
}

void CharacterUIController::ToSelectionPageAndReset() { ToSelectionPageAndReload(ActiveCharID()); }

void CharacterUIController::UpdateActiveChar(const std::string& id) {
    if (ZovCharacterPersister* persister = Persister()) persister->SetActiveCharID(id);
}

// Gives null when the stored persister is missing or of another type; each caller in this class
// checks for that.
ZovCharacterPersister* CharacterUIController::Persister() const {
    return platform::CachedCast<ZovCharacterPersister>(CharacterPersister());
}

void CharacterUIController::UpdateAllCharacterData() {
    ZovCharacterPersister* persister = Persister();
    CharacterUISelectionGroup* group = m_group.Get();
    if (!persister || !group) return;
    // Starting from the saved records matters because the whole set is written back. With a and b
    // saved and b and c in the list, a stays as saved while b and c come from the list.
    CharactersData records = persister->GetSavedData();
    for (auto& [id, record] : group->GetAllCharactersData()) records[id] = record;
    persister->SaveAllCharacterData(std::move(records));
}

void CharacterUIController::PlaySelectedSound() {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_selectedSound);
}

std::string CharacterUIController::ActiveCharID() const {
    const ZovCharacterPersister* persister = Persister();
    return persister ? persister->GetActiveCharID() : std::string();
}

CharacterUnitData* CharacterUIController::ActiveCharData() const {
    ZovCharacterPersister* persister = Persister();
    return persister ? persister->GetActiveCharData() : nullptr;
}

IPersister* CharacterUIController::TrashPersister() const {
    GamePersisters* registry = GamePersister();
    // The persister is looked up by its list interface and then cast across to IPersister, which
    // offers Save. The result is null if the object is not also an IPersister.
    return registry ? dynamic_cast<IPersister*>(registry->GetPersister<IObjectTrashList>()) : nullptr;
}

IPersister* CharacterUIController::MoveableObjectPersister() const {
    GamePersisters* registry = GamePersister();
    return registry ? dynamic_cast<IPersister*>(registry->GetPersister<IMovedObjectsList>()) : nullptr;
}

bool CharacterUIController::SaveDesign(ZovCharacter* character) {
    ZovCharacterPersister* persister = Persister();
    ZovCharacterView* view = character ? character->CharacterView() : nullptr;
    // Both are checked before the first write, so a null character or one without a view also
    // returns false with nothing written.
    if (!persister || !view) return false;
    persister->SaveCharacterData(character->m_charId, view->GetCharacterUnitData());
    IDataSerializer* serializer = GameSerializer();
    // The two lists are optional: a missing one is skipped and the result is still true, since the
    // design itself has been handed to the persister.
    if (IPersister* trash = TrashPersister()) trash->Save(serializer);
    if (IPersister* moved = MoveableObjectPersister()) moved->Save(serializer);
    return true;
}
