#pragma once
#include <memory>
#include <string>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_move_collider_checker.h"
#include "play/physics/colliders/i_move_collider_trigger.h"

class ZovGameController;
class ZovGamePersister;

// A key: put into a key reader's keyhole it turns in the lock, jiggles, settles and drops out
// again, whatever its id; the reader decides whether the door opens.
class ZovKey : public ZovComponentActive, public IMoveColliderTrigger, public IMoveColliderChecker {
    QLLBY_COMPONENT(ZovKey)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    // Always empty. An ordinary save stops a running turn and drops the key where it will land.
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;
    void OnDestroy() override;

    void OnPlaceSubmit(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    bool IsValidToCollide(ZovPlaceColliderPart* placeColliderPart) override;

    void AnimateKey();
    bool IsAnimating() const { return m_cancelation != nullptr; }
    bool IsAttaching() const { return m_isAttaching; }

    std::string m_keyID;

private:
    using Cancelation = std::shared_ptr<bool>;
    platform::Routine KeySequence(Cancelation cancel);
    // Ends the turn as its last step does: free, falling to a surface below, drag motion over.
    void DropOut();

    bool m_isAttaching = false;
    Cancelation m_cancelation;
    platform::Ref<ZovGameController> m_gameController;
    platform::Ref<ZovGamePersister> m_gamePersister;
};
