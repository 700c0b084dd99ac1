#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/events/stickable_ev.h"
#include "play/physics/colliders/i_move_collider_checker.h"
#include "play/physics/colliders/i_stick_rule_list.h"
#include "play/physics/stick/i_stickable.h"
#include "play/physics/stick/zov_stickable_save_model.h"

class SfxManager;
class ZovCollisionController;
class ZovGameController;

// The stick rules of an object and its sticking state. Sticking starts from a rule that hears a
// place's collision "submit" event, or from props and the trash through IStickable. Without the
// animated subclass a stick ends as soon as it starts, leaving the object where it is.
class ZovStickableCore : public ZovSavedState<ZovStickableSaveModel>,
                         public IUpdateableComponent,
                         public IStickable,
                         public IMoveColliderChecker,
                         public IStickRuleList {
    QLLBY_COMPONENT(ZovStickableCore)

public:
    static constexpr float kMinScaleSqr = 1e-10f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    void UpdateComponent(float) override {}
    void LateUpdateComponent(float) override {}
    std::vector<StickableEv>& StickEvs() override { return m_stickEvs; }
    void SetStickSound(std::string sound) override { m_stickSound = std::move(sound); }

    // Runs a rule the caller picked.
    void DoStick(const StickableEv& ev, ZovObject* parent, ZovPlaceColliderPart* parentArea, ZovObject* child,
                 ZovMoveColliderPart* childArea);
    void DoStick(ZovObject* parent, ZovPlaceColliderPart* parentArea, ZovObject* child,
                 ZovMoveColliderPart* childArea, const BaseSenderEv& senderEv) override;
    void DoStick(StickMode stickMode, ZovObject* parent, ZovPlaceColliderPart* parentArea, ZovObject* child,
                 ZovMoveColliderPart* childArea, float duration, platform::Vector2 offsetMovement, float rotation,
                 platform::Vector2 scaleTo, const StickableSenderEv& senderEv, platform::Node* moveTrans,
                 const std::string& placeTrans, bool lockPosAndRotationWhenSticking) override;
    bool IsValidToCollide(ZovPlaceColliderPart* placeColliderPart) override;
    virtual void OnStickDone(ZovPlaceColliderPart* parentArea, ZovMoveColliderPart* childArea,
                             const StickableSenderEv& evToSend);

    bool IsSticking() const { return m_isSticking; }
    platform::Vector2 GetFinalPos() const { return FinalPos; }
    platform::Vector2 GetFinalScale() const { return FinalScale; }
    float GetFinalRot() const { return FinalRot; }
    // The stuck pose a save records while a stick runs: the root's local position and scale and
    // the "Parts" node's rotation. Null when no stick is under way.
    struct SavedPose {
        platform::Vector2 position;
        platform::Vector2 scale;
        float rotation = 0;
    };
    std::optional<SavedPose> SavedStickPose() const;

    std::vector<StickableEv> m_stickEvs;
    std::string m_stickSound;
    std::optional<ZovStickableSaveModel> SaveModel;

protected:
    ZovStickableSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovStickableSaveModel& model) override { SaveModel = model; }
    void NothingLoaded() override { SaveModel.reset(); }

    // What every stick does first: both objects busy, the stick recorded, pose tweens stopped.
    void BeginStick(ZovObject* parent, ZovPlaceColliderPart* parentArea, ZovMoveColliderPart* childArea);
    // FinalPos is in world coordinates carried into the place's "Parts" node while locked.
    virtual bool FinalPosIsInPlaceParts() const { return false; }

    bool m_isSticking = false;
    platform::Vector2 FinalPos{0, 0};
    platform::Vector2 FinalScale{1, 1};
    float FinalRot = 0;
    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<ZovGameController> m_gameController;
    platform::Ref<ZovObject> m_stickParent;
    platform::Ref<platform::Node> m_stickParentParts;

    ZovCollisionController* CollisionController() const;
};
