#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/sorting_group.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/events/base_sender_ev.h"
#include "play/engine/events/event_scope.h"
#include "play/engine/motion/zov_object_motion.h"
#include "play/engine/objects/zov_object_bottom.h"
#include "play/engine/objects/zov_object_components_controller.h"
#include "play/engine/objects/zov_object_parenting.h"
#include "play/engine/objects/zov_object_parts.h"
#include "play/engine/objects/zov_object_transform.h"
#include "play/engine/objects/zov_tween.h"

class ISceneStarter;
class ZovGameController;
class ZovSceneController;

// A thing a child can touch in a play scene. It gathers the components on its node and on the
// plain nodes below it (a node with a play object of its own starts a new object), and carries
// the companions the rest of the play engine works with. Its scene controller sets it up, then
// initialises it, then runs the after-initialisation pass, each over every object in turn.
class ZovObject : public platform::Behaviour {
    QLLBY_COMPONENT(ZovObject)

public:
    ZovObject();
    ~ZovObject() override;

    void Describe(platform::Fields& f) override;

    void Setup();
    void InitObject(ISceneStarter* sceneStarter, ZovSceneController* controller);
    void AfterInit(ZovSceneController* controller);
    void OnStartGame();
    void UpdateObject(float dt);
    void LateUpdateObject(float dt);
    // Every active component hears the event, inactive ones included.
    void OnReceiveEvent(const BaseSenderEv& ev, EventScope scope);
    // Called on the receiver with the sender as `other`.
    bool IsSibling(const ZovObject* other) const;

    // Before Setup each companion is an empty one, made on first use: Setup replaces them all, so
    // building them with the object would be work thrown away for every object that is set up.
    ZovObjectTransform& RootTransform() {
        if (!m_rootTransform) m_rootTransform = std::make_unique<ZovObjectTransform>(nullptr, this);
        return *m_rootTransform;
    }
    ZovObjectParts& Parts() {
        if (!m_parts) m_parts = std::make_unique<ZovObjectParts>();
        return *m_parts;
    }
    // Null unless m_bottom is set.
    ZovObjectBottom* Bottom() { return m_bottomPart.get(); }
    ZovObjectParenting& Parenting() {
        if (!m_parenting) m_parenting = std::make_unique<ZovObjectParenting>(this);
        return *m_parenting;
    }
    ZovTween& Tweener() {
        if (!m_tweener) m_tweener = std::make_unique<ZovTween>();
        return *m_tweener;
    }
    ZovObjectMotion& Motion() {
        if (!m_motion) m_motion = std::make_unique<ZovObjectMotion>();
        return *m_motion;
    }
    ZovObjectComponentsController& ComponentSystem() {
        if (!m_componentSystem) m_componentSystem = std::make_unique<ZovObjectComponentsController>(this);
        return *m_componentSystem;
    }
    platform::SortingGroup* SortingGroup() const { return m_sortingGroup.Get(); }
    ZovSceneController* SceneController() const { return m_sceneController.Get(); }
    // The play scene's controller; null in scenes run by another scene controller.
    ZovGameController* GameController() const { return m_gameController.Get(); }
    const std::vector<platform::Ref<IUpdateableComponent>>& UpdateableComps() const { return m_updateableComps; }

    // Sorting order of the object's sorting group; writes below 0 store 0.
    int LayerSortingOrder() const;
    void SetLayerSortingOrder(int order);

    platform::Ref<platform::BoxCollider2D> m_bottom;
    std::string ObjectId;
    std::string OriginalScene;
    bool IsInAction = false;
    bool Trashed = false;
    bool IsInCharPanel = false;
    std::vector<std::string> PuffInto;

private:
    void TakeComponents(platform::Node* node);

    std::unique_ptr<ZovObjectTransform> m_rootTransform;
    std::unique_ptr<ZovObjectParts> m_parts;
    std::unique_ptr<ZovObjectBottom> m_bottomPart;
    std::unique_ptr<ZovObjectParenting> m_parenting;
    std::unique_ptr<ZovTween> m_tweener;
    std::unique_ptr<ZovObjectMotion> m_motion;
    std::unique_ptr<ZovObjectComponentsController> m_componentSystem;
    platform::Ref<platform::SortingGroup> m_sortingGroup;
    platform::Ref<ZovSceneController> m_sceneController;
    platform::Ref<ZovGameController> m_gameController;
    std::vector<platform::Ref<IUpdateableComponent>> m_updateableComps;
};
