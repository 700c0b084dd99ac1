#pragma once
#include <functional>
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"

class SfxManager;
class ZovCharacter;
class ZovChristmassSleightController;
class ZovUnmoveColliderPart;

// A sleigh that rides off into the background and comes back in from off-scene, once a reindeer
// is harnessed, when tapped or when a character gets in. It saves nothing.
class ZovChristmassSleight : public ZovComponentActive,
                             public IUpdateableComponent,
                             public IUserInputTap,
                             public IPlaceColliderTrigger,
                             public IUnmoveColliderDisabler {
    QLLBY_COMPONENT(ZovChristmassSleight)

public:
    // Where the sleigh waits before it rides back in.
    static constexpr float kReturnX = -20;
    static constexpr float kReturnY = 18;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnTap(platform::Collider2D* collider) override;
    bool BlockBGMovement() override { return false; }
    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}

    bool IsTappable() const;
    void Ride();
    bool IsDeerExist() const;
    void Reset();

    bool IsBusy() const { return m_isBusy; }
    ZovCharacter* Rider() const { return m_characterRiding.Get(); }

    std::vector<platform::Ref<ZovUnmoveColliderPart>> m_deerPlaces;

private:
    void Play(const char* tween, std::function<void(ZovChristmassSleight&)> then);
    void Broadcast(const char* id);

    bool m_isBusy = false;
    platform::Ref<ZovCharacter> m_characterRiding;
    // The rider whose colliders this ride switched off, switched on again when it is back.
    platform::Ref<ZovCharacter> m_ridingRider;
    platform::Ref<ZovChristmassSleightController> m_places;
    platform::Ref<SfxManager> m_sfxManager;
};
