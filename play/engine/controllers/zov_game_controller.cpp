/*
 * Runs a play scene from set-up to departure. InitSceneController finds the services and rebuilds
 * the location, InitObjectControllers fills one slot per controller kind, and StartSceneController
 * restores saved state before play starts. Components are then passed to the controllers through
 * m_controllers, a non-owning list over the slots in m_owned. Leaving goes through ChangeScene,
 * which settles the scene, waits, saves and asks for the switch, with m_leaving blocking repeats.
 * The application callbacks save directly, without that delay.
 */
#include "play/engine/controllers/zov_game_controller.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/bgm_manager.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/i_scene_switcher.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/ext/value/unicode_text.h"
#include "framework/persistence/game_persisters.h"
#include "platform/core/cached_cast.h"
#include "platform/core/file_system.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/data/component_registry.h"
#include "play/engine/components/i_play_character.h"
#include "play/engine/controllers/i_character_pool.h"
#include "play/engine/controllers/i_dragged_objs_releaser.h"
#include "play/engine/controllers/i_drink_referee.h"
#include "play/engine/controllers/i_gameplay_overlay.h"
#include "play/engine/controllers/i_gravity_or_stick_decider.h"
#include "play/engine/controllers/i_location_object_creator.h"
#include "play/engine/controllers/i_location_progress_persister.h"
#include "play/engine/controllers/i_particle_pool.h"
#include "play/engine/controllers/i_progressing_trasher.h"
#include "play/engine/controllers/i_raycast_layer_order.h"
#include "play/engine/controllers/i_runtime_object_creation.h"
#include "play/engine/controllers/i_trash_list_persister.h"
#include "play/engine/controllers/i_water_surface_linked.h"
#include "play/engine/controllers/zov_game_voice_over.h"
#include "play/physics/colliders/common_object_collision_data.h"
#include "play/engine/input/zov_draggable_listener_controller.h"
#include "play/engine/input/zov_user_input_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/collision/zov_collision_controller.h"
#include "play/persistence/i_character_saves.h"
#include "play/persistence/zov_persister.h"

using platform::Node;
using Kind = ComponentControllerKind;

QLLBY_REGISTER_COMPONENT(ZovGameController);

namespace {
size_t Slot(Kind k) { return static_cast<size_t>(k); }
}  // namespace

ZovGameController::ZovGameController() = default;
// Defined here because deleting the voice-over through its unique_ptr needs the complete type,
// which this file includes.
ZovGameController::~ZovGameController() = default;

// The array is a function-local static, built on first use. Makers register from static
// initialisers in other source files, whose order is unspecified, so a namespace-scope array might
// not exist yet when the first one arrives.
std::array<ZovGameController::ControllerMaker, static_cast<size_t>(Kind::Count)>& ZovGameController::Makers() {
    static std::array<ControllerMaker, static_cast<size_t>(Kind::Count)> makers;
    return makers;
}

void ZovGameController::SetControllerMaker(Kind kind, ControllerMaker maker) { Makers()[Slot(kind)] = std::move(maker); }

ZovGameController::ControllerMaker ZovGameController::GetControllerMaker(Kind kind) { return Makers()[Slot(kind)]; }

ZovGameController::DeciderMaker& ZovGameController::Decider() {
    static DeciderMaker maker;
    return maker;
}

void ZovGameController::SetGravOrStickDeciderMaker(DeciderMaker maker) { Decider() = std::move(maker); }

ZovGameController::DeciderMaker ZovGameController::GetGravOrStickDeciderMaker() { return Decider(); }

void ZovGameController::Describe(platform::Fields& f) {
    ZovSceneController::Describe(f);
    QLLBY_FIELDS(f, m_gameplayUI, m_dragLayer, m_trashedPool, m_mainCamera, m_characterPool, m_particlePool,
                 m_sceneObjectCreator, m_runtimeObjectCreator, m_commonObjectColData);
}

// The order matters: the persisters must be found before BuildLocation uses them, and characters
// are collected after it so that those it creates are included. The character pool comes after
// that list is filled.
void ZovGameController::InitSceneController(ISceneStarter* sceneStarter) {
    ZovSceneController::InitSceneController(sceneStarter);
    m_sceneTransitionManager = FindSystem<ISceneSwitcher>(sceneStarter);
    GamePersisters* registry = GamePersister();
    m_trashPersister = registry ? registry->GetPersister<ITrashListPersister>() : nullptr;
    m_bgmManager = FindManager<BgmManager>(sceneStarter);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_voiceOver = std::make_unique<ZovGameVoiceOver>(this, m_sfxManager.Get(), AppPersister());
    ::ZovPersister* persister = AppPersister();
    GameSceneName = persister ? persister->GameSceneName : std::string();
    // A name left in the persister, for example by ToGame, wins over the scene's own. If both are
    // empty, no location is built here and StartSceneController skips restoring one.
    if (GameSceneName.empty()) GameSceneName = OwnLocation();
    if (IGameplayOverlay* ui = m_gameplayUI.Get()) ui->SetGameController(this);
    if (IRuntimeObjectCreation* creator = m_runtimeObjectCreator.Get()) creator->Init(persister);
    if (const DeciderMaker& make = Decider()) m_gravOrStickDecider = make(*this);
    Node* root = m_gameContent.Get();
    if (!GameSceneName.empty()) BuildLocation();
    // Cleared first so that a scene without an object creator does not keep a surface from an
    // earlier set-up.
    m_groundSurface = nullptr;
    if (ILocationObjectCreator* creator = m_sceneObjectCreator.Get())
        m_groundSurface = creator->GetSurface(root ? root->Find("GameplayGroup") : nullptr);
    m_allCharactersInScene.clear();
    if (root)
        for (IPlayCharacter* c : root->GetComponentsInChildren<IPlayCharacter>(true)) m_allCharactersInScene.emplace_back(c);
    if (ICharacterPool* pool = m_characterPool.Get()) pool->InitCharacterPool(sceneStarter, this);
    if (IParticlePool* particles = m_particlePool.Get()) particles->InitParticle(sceneStarter, this);
    // Comes after BuildLocation, which gives the trash persister its game controller.
    if (ITrashListPersister* trash = m_trashPersister.Get()) trash->LoadTrash();
}

std::string ZovGameController::OwnLocation() const {
    // A scene that rebuilds itself and is not the shared play scene is one location of its own,
    // named after the scene; the map and the doors reach it without naming a location.
    const platform::Scene* scene = node() ? node()->scene() : nullptr;
    // With an object creator, a scene named "Beach" yields "beach", while "Gameplay" in any letter
    // case yields an empty name, as does a scene without a creator.
    if (!m_sceneObjectCreator.Get() || !scene || UnicodeText::ToLowerAscii(scene->name()) == "gameplay") return {};
    return UnicodeText::ToLowerAscii(scene->name());
}

// Puts the location's data in place first, then creates objects from it. The persister must know
// the scene, its nodes and this controller before it loads. Missing nodes are passed on as null,
// and objects are still requested when there is no location persister.
void ZovGameController::BuildLocation() {
    Node* root = m_gameContent.Get();
    Node* gameplayGroup = root ? root->Find("GameplayGroup") : nullptr;
    Node* cameraMover = root ? root->Find("TapAreaCameraMover") : nullptr;
    ILocationProgressPersister* location = LocationPersister();
    if (location) {
        location->SetScene(GameSceneName, root, gameplayGroup, cameraMover);
        location->SetGamecontroller(this);
    }
    if (ITrashListPersister* trash = m_trashPersister.Get()) trash->SetGameController(this);
    // A first visit has no progress, so the default layout is loaded and stored as the first save;
    // later visits find that save and skip this.
    if (location && !location->LoadProgress(false)) location->LoadDefault(true);
    if (ILocationObjectCreator* creator = m_sceneObjectCreator.Get())
        creator->CreateObjects(GameSceneName, location, root, gameplayGroup, cameraMover);
}

void ZovGameController::InitObjectControllers() {
    auto make = [this](Kind kind) {
        // A kind with no registered maker leaves its slot untouched, which is null on first
        // set-up, so users of optional controllers must check for null.
        if (const ControllerMaker& maker = Makers()[Slot(kind)]) m_owned[Slot(kind)] = maker(*this);
    };
    // Created in this order: the user input controller comes before the camera controller exists.
    m_owned[Slot(Kind::UserInput)] = std::make_unique<ZovUserInputController>(this);
    make(Kind::Layer);
    make(Kind::Gravity);
    make(Kind::Collision);
    // The built-in collision controller is only a fallback; a registered maker takes precedence.
    if (!m_owned[Slot(Kind::Collision)]) m_owned[Slot(Kind::Collision)] = std::make_unique<ZovCollisionController>(this);
    make(Kind::Destruction);
    make(Kind::Drink);
    make(Kind::MainCamera);
    m_owned[Slot(Kind::DragListener)] = std::make_unique<ZovDraggableListenerController>();
    make(Kind::WaterArea);
    make(Kind::OuterSpace);
    make(Kind::Music);

    m_controllers.clear();
    // This is the order in which controllers receive components and OnStartGame, and it differs
    // from the creation order: Layer is created before Gravity but called after Drink. Empty slots
    // are left out, so the loops over m_controllers need no null checks.
    for (Kind k : {Kind::UserInput, Kind::Collision, Kind::Gravity, Kind::Destruction, Kind::Drink, Kind::Layer,
                   Kind::MainCamera, Kind::DragListener, Kind::WaterArea, Kind::OuterSpace, Kind::Music})
        if (IComponentController* c = m_owned[Slot(k)].get()) m_controllers.push_back(c);
    // Linked only now because WaterArea is created after Layer. Without a water controller the
    // layer is handed null.
    if (auto* layer = platform::CachedCast<IWaterSurfaceLinked>(GetController(Kind::Layer)))
        layer->SetWaterSurfaceController(GetController(Kind::WaterArea));
}

IComponentController* ZovGameController::GetController(Kind kind) const {
    // Count is the size of the array, so using it as an index would read one past the end.
    return kind == Kind::Count ? nullptr : m_owned[Slot(kind)].get();
}

// These two slots are only ever filled with their built-in classes above.
ZovUserInputController* ZovGameController::GetUserInputController() const {
    return static_cast<ZovUserInputController*>(m_owned[Slot(Kind::UserInput)].get());
}

ZovDraggableListenerController* ZovGameController::GetDraggableListenerController() const {
    return static_cast<ZovDraggableListenerController*>(m_owned[Slot(Kind::DragListener)].get());
}

// The slot holds a general controller, so the drink interface is found by a cast; the result is
// null when the slot's controller does not offer it.
IDrinkReferee* ZovGameController::GetDrinkController() const {
    return platform::CachedCast<IDrinkReferee>(GetController(Kind::Drink));
}

IRaycastLayerOrder* ZovGameController::RaycastLayerOrder() const {
    return platform::CachedCast<IRaycastLayerOrder>(GetController(Kind::Layer));
}

void ZovGameController::AddObjOutsideGameContent(std::vector<ZovObject*>& objects) {
    // The drag layer's object goes to the front: a list of A, B becomes drag layer, A, B before
    // the overlay adds its own.
    if (Node* layer = m_dragLayer.Get())
        if (ZovObject* obj = layer->GetComponent<ZovObject>()) objects.insert(objects.begin(), obj);
    if (IGameplayOverlay* ui = m_gameplayUI.Get()) ui->OnAddObjOutsideGameContent(objects);
}

// These run for every component of every object: the controllers there at the start are
// walked by index rather than copied (the list is built once, before any object is set up).
void ZovGameController::RetainComponent(IComponent* component) {
    // n stops the walk from reaching controllers appended during a call, and the second test stops
    // it from running past the end if the list shrinks.
    for (size_t i = 0, n = m_controllers.size(); i < n && i < m_controllers.size(); ++i)
        m_controllers[i]->RetainComponent(component);
}

void ZovGameController::AfterRetainedComponent(IComponent* component) {
    for (size_t i = 0, n = m_controllers.size(); i < n && i < m_controllers.size(); ++i)
        m_controllers[i]->AfterRetainedComponent(component);
}

// Requires InitSceneController to have run, since m_voiceOver is created there and used here
// unchecked. Loaded objects get their scale, rotation and component state before any OnStartGame,
// so objects start from restored values; controllers start after the objects, and the switcher
// hears that the scene is ready after both.
void ZovGameController::StartSceneController(ISceneStarter* sceneStarter) {
    ZovSceneController::StartSceneController(sceneStarter);
    if (!GameSceneName.empty())
        if (ILocationObjectCreator* creator = m_sceneObjectCreator.Get()) {
            creator->SetScaleAndRotationLoadedObject();
            creator->ComponentsLoad();
        }
    // Works on a copy because OnStartGame may add or remove objects; Get() returns null for one
    // destroyed meanwhile, which is then skipped.
    const auto objects = Objects();
    for (auto& o : objects)
        if (ZovObject* obj = o.Get()) obj->OnStartGame();
    const auto controllers = m_controllers;
    for (IComponentController* c : controllers) c->OnStartGame();
    if (ISceneSwitcher* transition = m_sceneTransitionManager.Get()) transition->OnSceneReady();
    if (::ZovPersister* persister = AppPersister()) ++persister->ToGameCount;
    m_voiceOver->Play();
}

void ZovGameController::LateUpdateSceneController(float dt) {
    // Copied for the same reason as at start: an update may change the object list while it is
    // being walked.
    const auto objects = Objects();
    for (auto& o : objects)
        if (ZovObject* obj = o.Get()) obj->LateUpdateObject(dt);
}

void ZovGameController::ToGame(const std::string& nextScene) {
    // Stored in lower case to match the form OwnLocation returns: ToGame("Beach") leaves "beach",
    // which the next scene's InitSceneController picks up as its location.
    if (::ZovPersister* persister = AppPersister()) persister->GameSceneName = UnicodeText::ToLowerAscii(nextScene);
    ChangeScene("Gameplay");
}

void ZovGameController::ReleaseHeldObjects() {
    if (auto* layer = platform::CachedCast<IDraggedObjsReleaser>(GetController(Kind::Layer))) layer->ForceReleaseDraggedObjs();
}

void ZovGameController::ChangeScene(const std::string& nextScene) {
    // A second request (a double tap on the home button) would save twice and switch twice.
    if (m_leaving) return;
    m_leaving = true;
    // Held objects are released and unfinished destruction completed before the save in
    // LeaveAfterDelay, so it does not record them halfway. Input is disabled after that, so that
    // touches during the delay do not start something new.
    ReleaseHeldObjects();
    if (auto* destruction = platform::CachedCast<IProgressingTrasher>(GetController(Kind::Destruction)))
        destruction->TrashAllProgressing();
    if (ZovUserInputController* input = GetUserInputController()) input->Disable = true;
    if (m_voiceOver) m_voiceOver->OnChangeScene();
    StartRoutine(LeaveAfterDelay(nextScene));
}

// The name is taken by value so the coroutine keeps its own copy; a reference could dangle once
// ChangeScene returns, while the delay is still running.
platform::Routine ZovGameController::LeaveAfterDelay(std::string nextScene) {
    co_await platform::WaitSeconds{kLeaveDelay};
    Save();
    ISceneSwitcher* transition = m_sceneTransitionManager.Get();
    // On success m_leaving stays true and input stays disabled, so nothing can request another
    // switch while this scene is being replaced.
    if (transition && transition->ToScene(nextScene)) co_return;
    // A refused switch leaves the child in this scene: let play go on.
    m_leaving = false;
    if (ZovUserInputController* input = GetUserInputController()) input->Disable = false;
}

// Does the same settling as ChangeScene but saves at once, without disabling input or requesting a
// switch, for a caller that handles the departure itself.
void ZovGameController::SaveBeforeLeaving() {
    ReleaseHeldObjects();
    if (auto* destruction = platform::CachedCast<IProgressingTrasher>(GetController(Kind::Destruction)))
        destruction->TrashAllProgressing();
    Save();
}

void ZovGameController::OnUpdateDone() {
    if (IRuntimeObjectCreation* creator = m_runtimeObjectCreator.Get()) creator->OnUpdateDone();
}

void ZovGameController::Save() {
    // One folder sync for the whole save, however many files it writes.
    platform::FileSystem::BeginWriteBatch();
    // The scene's characters are handed to their persister before SaveAll, so anything it writes
    // can already include their current state.
    CharacterSave();
    if (GamePersisters* registry = GamePersister()) registry->SaveAll();
    platform::FileSystem::EndWriteBatch();
}

void ZovGameController::CharacterSave() {
    // Passes the list gathered in InitSceneController, not a fresh search of the scene.
    if (ICharacterSaves* characters = CharacterPersister())
        characters->SaveSceneCharacters(m_allCharactersInScene);
}

void ZovGameController::OnApplicationPause(bool paused) {
    // Resuming needs no work; only going into the pause saves.
    if (!paused) return;
    ReleaseHeldObjects();
    Save();
}

void ZovGameController::OnApplicationFocus(bool focused) {
    if (focused) return;
    // Released first so that the save does not catch an object still in the child's hand.
    ReleaseHeldObjects();
    Save();
}

// Saves synchronously, because a routine waiting for a delay might never resume once the
// application is quitting.
void ZovGameController::OnApplicationQuit() {
    ReleaseHeldObjects();
    Save();
}
