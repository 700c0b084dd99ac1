#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/engine/i_scene_controller.h"
#include "platform/core/behaviour.h"
#include "platform/core/node.h"

class BaseSenderEv;
class GamePersisters;
class IComponent;
class IComponentController;
class IDataSerializer;
class ILocationProgressPersister;
class ICharacterSaves;
class ZovObject;
class ZovPersister;

// The base of the scene controllers that host play objects: it sets up the objects under its
// content root in three passes, keeps them by id in registration order, updates them and carries
// scene events between them.
class ZovSceneController : public platform::Behaviour, public ISceneController {
    QLLBY_COMPONENT(ZovSceneController)

public:
    // Nested deliveries deeper than this are dropped, so receivers that answer each other
    // cannot overflow the stack.
    static constexpr int kMaxEventDepth = 32;

    void Describe(platform::Fields& f) override;

    void InitSceneController(ISceneStarter* sceneStarter) override;
    void StartSceneController(ISceneStarter* sceneStarter) override;
    void UpdateSceneController(float dt) override;
    void LateUpdateSceneController(float /*dt*/) override {}
    void DestroySceneController() override {}

    virtual void RetainComponent(IComponent* /*component*/) {}
    virtual void AfterRetainedComponent(IComponent* /*component*/) {}
    virtual void AddObjOutsideGameContent(std::vector<ZovObject*>& /*objects*/) {}
    virtual void InitObjectControllers() {}
    virtual void OnUpdateDone() {}
    virtual void InitObjects(const std::vector<ZovObject*>& objects, ISceneStarter* sceneStarter);

    // Offers the event to every registered object, the sender included, each with its scope.
    // Receivers get a copy, so a nested re-broadcast of the same record cannot change what the
    // outer delivery hands the objects after it.
    void BroadcastEvent(ZovObject* senderOwner, const BaseSenderEv& ev);
    ZovObject* GetObjectById(const std::string& id) const;
    // Set-up and registration of one object; a second object with a registered id is logged and
    // left unregistered.
    void ZovObjSetup(ZovObject* object);

    // Registered objects in registration order (expired ones read null).
    const std::vector<platform::Ref<ZovObject>>& Objects() const { return m_objectOrder; }
    // True while the objects are being updated or an event is carried to them: registering an
    // object then would change the list under the walk.
    bool IsWalkingObjects() const { return m_walkDepth > 0; }
    ISceneStarter* SceneStarter() const { return m_sceneStarter.Get(); }
    GamePersisters* GamePersister() const { return m_gamePersister.Get(); }
    // The app persister: current location, visit count, object name counter.
    ::ZovPersister* AppPersister() const { return m_zovPersister.Get(); }
    // The persister of the current location's state; null until that persister exists.
    ILocationProgressPersister* LocationPersister() const { return m_locationPersister.Get(); }
    ICharacterSaves* CharacterPersister() const { return m_characterPersister.Get(); }
    // The component controllers in registration order, the order of every call to them.
    const std::vector<IComponentController*>& Controllers() const { return m_controllers; }
    // The serializer saved component records are read with; null without a persister registry.
    IDataSerializer* GameSerializer() const;

    platform::Ref<platform::Node> m_gameContent;
    std::string GameSceneName;

protected:
    // Owned by the subclass that creates them, for as long as the scene.
    std::vector<IComponentController*> m_controllers;

private:
    // Only ever appended to: walks that must not meet objects added on the way stop at the length
    // they started with.
    std::vector<platform::Ref<ZovObject>> m_objectOrder;
    std::unordered_map<std::string, size_t> m_objectIndex;
    platform::Ref<ISceneStarter> m_sceneStarter;
    platform::Ref<GamePersisters> m_gamePersister;
    platform::Ref<::ZovPersister> m_zovPersister;
    platform::Ref<ILocationProgressPersister> m_locationPersister;
    platform::Ref<ICharacterSaves> m_characterPersister;
    int m_eventDepth = 0;
    int m_walkDepth = 0;
    // Set once a nested event was dropped: the rest of that outermost delivery sends no new
    // events, so a loop that fans out (two events per step) ends as quickly as a plain one.
    bool m_eventOverflow = false;
};
