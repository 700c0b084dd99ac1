#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/camera.h"
#include "play/engine/scene/zov_scene_controller.h"

class BgmManager;
class CommonObjectCollisionData;
class ICharacterPool;
class IGravityOrStickDecider;
class ILocationObjectCreator;
class IParticlePool;
class IRuntimeObjectCreation;
class ITrashListPersister;
class IDraggedObjsReleaser;
class IProgressingTrasher;
class IRaycastLayerOrder;
class ISceneSwitcher;
class SfxManager;
class IPlayCharacter;
class ZovDraggableListenerController;
class IDrinkReferee;
class ZovGameVoiceOver;
class IGameplayOverlay;
class ZovUserInputController;

// The kinds of component controller the play scene owns, in the order they are created.
enum class ComponentControllerKind {
    UserInput,
    Layer,
    Gravity,
    Collision,
    Destruction,
    Drink,
    MainCamera,
    DragListener,
    WaterArea,
    OuterSpace,
    Music,
    Count
};

// The play scene's controller: it creates and owns the component controllers, starts the scene,
// plays the location's voice-over, and leaves the scene in order: what the child holds is let
// go, everything is saved, and only then is the next scene asked for.
class ZovGameController : public ZovSceneController {
    QLLBY_COMPONENT(ZovGameController)

public:
    // Makes the controller of one kind for a scene; the kinds whose classes live elsewhere
    // register theirs here. A kind without a maker has no controller in the scene.
    using ControllerMaker = std::function<std::unique_ptr<IComponentController>(ZovGameController&)>;
    static void SetControllerMaker(ComponentControllerKind kind, ControllerMaker maker);
    static ControllerMaker GetControllerMaker(ComponentControllerKind kind);
    // Makes the scene's release decider; without a maker the scene has none.
    using DeciderMaker = std::function<std::unique_ptr<IGravityOrStickDecider>(ZovGameController&)>;
    static void SetGravOrStickDeciderMaker(DeciderMaker maker);
    static DeciderMaker GetGravOrStickDeciderMaker();

    static constexpr float kLeaveDelay = 0.1f;

    ZovGameController();
    ~ZovGameController() override;

    void Describe(platform::Fields& f) override;

    void InitSceneController(ISceneStarter* sceneStarter) override;
    void StartSceneController(ISceneStarter* sceneStarter) override;
    void LateUpdateSceneController(float dt) override;
    void DestroySceneController() override {}
    void RetainComponent(IComponent* component) override;
    void AfterRetainedComponent(IComponent* component) override;
    void AddObjOutsideGameContent(std::vector<ZovObject*>& objects) override;
    void InitObjectControllers() override;
    void OnUpdateDone() override;

    // Plays the named location (in the one play scene).
    void ToGame(const std::string& nextScene);
    // Leaves for the named scene; a request while a leave is under way is ignored.
    void ChangeScene(const std::string& nextScene);
    // What leaving does before the switch, for exits that load their scene themselves: held
    // objects let go, progressing trash finished, everything saved.
    void SaveBeforeLeaving();
    // The scene's characters first, then every registered persister.
    void Save();
    void CharacterSave();

    // The app going away must not lose what the child did: the same save as leaving, without
    // the scene change.
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    platform::Node* DragLayer() const { return m_dragLayer.Get(); }
    platform::Node* ObjectsRoot() const { return m_gameContent.Get(); }
    platform::Camera* MainCamera() const { return m_mainCamera.Get(); }
    ::BgmManager* GetBgmManager() const { return m_bgmManager.Get(); }
    ::SfxManager* GetSfxManager() const { return m_sfxManager.Get(); }
    const std::vector<platform::Ref<IPlayCharacter>>& AllCharactersInScene() const { return m_allCharactersInScene; }
    bool IsLeaving() const { return m_leaving; }
    IGravityOrStickDecider* GravOrStickDecider() const { return m_gravOrStickDecider.get(); }
    ITrashListPersister* TrashPersister() const { return m_trashPersister.Get(); }
    // The location's ground, as the location builder found it; null without one.
    platform::Component* GroundSurface() const { return m_groundSurface.Get(); }

    ZovUserInputController* GetUserInputController() const;
    ZovDraggableListenerController* GetDraggableListenerController() const;
    // The scene's drink controller, or null when none is registered.
    IDrinkReferee* GetDrinkController() const;
    IComponentController* GetController(ComponentControllerKind kind) const;
    // The layer controller's hit order, or null without one.
    IRaycastLayerOrder* RaycastLayerOrder() const;
    ZovGameVoiceOver* VoiceOver() const { return m_voiceOver.get(); }

    platform::Ref<IGameplayOverlay> m_gameplayUI;
    platform::Ref<platform::Node> m_dragLayer;
    platform::Ref<platform::Node> m_trashedPool;
    platform::Ref<platform::Camera> m_mainCamera;
    platform::Ref<ICharacterPool> m_characterPool;
    platform::Ref<IParticlePool> m_particlePool;
    platform::Ref<ILocationObjectCreator> m_sceneObjectCreator;
    platform::Ref<IRuntimeObjectCreation> m_runtimeObjectCreator;
    // The scene's type table (a resource path); the collision controller builds its checker from it.
    std::shared_ptr<CommonObjectCollisionData> m_commonObjectColData;

private:
    static std::array<ControllerMaker, static_cast<size_t>(ComponentControllerKind::Count)>& Makers();
    static DeciderMaker& Decider();
    void ReleaseHeldObjects();
    // Builds the current location from its save, or its built-in layout the first time.
    void BuildLocation();
    std::string OwnLocation() const;
    platform::Routine LeaveAfterDelay(std::string nextScene);

    std::vector<platform::Ref<IPlayCharacter>> m_allCharactersInScene;
    platform::Ref<ISceneSwitcher> m_sceneTransitionManager;
    platform::Ref<BgmManager> m_bgmManager;
    platform::Ref<SfxManager> m_sfxManager;
    std::unique_ptr<ZovGameVoiceOver> m_voiceOver;
    std::unique_ptr<IGravityOrStickDecider> m_gravOrStickDecider;
    platform::Ref<ITrashListPersister> m_trashPersister;
    platform::Ref<platform::Component> m_groundSurface;

    std::array<std::unique_ptr<IComponentController>, static_cast<size_t>(ComponentControllerKind::Count)> m_owned;
    bool m_leaving = false;
};

// At namespace scope in the controller's own source file: every play scene makes its controller
// of ComponentControllerKind::Kind as `Class(&game, args...)`; the arguments may use `game`.
#define QLLBY_REGISTER_CONTROLLER(Kind, Class, ...)                                                    \
    [[maybe_unused]] static const bool kControllerMaker_##Class = [] {                                 \
        ZovGameController::SetControllerMaker(ComponentControllerKind::Kind, [](ZovGameController& game) { \
            return std::make_unique<Class>(&game __VA_OPT__(, ) __VA_ARGS__);                           \
        });                                                                                            \
        return true;                                                                                   \
    }()
