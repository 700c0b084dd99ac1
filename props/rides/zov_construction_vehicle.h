#pragma once
#include <initializer_list>
#include <memory>
#include <string_view>

#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "props/general/tasks/zov_simple_task.h"
#include "tween/chain/c_tween_chainer.h"

class SfxManager;
class ZovCharacter;
class ZovConstructionBoothController;

// What the building site's vehicles share: their own tween chainer, the booth that sends them,
// and a rider who is mirrored whenever the vehicle faces left.
class ZovConstructionVehicle : public ZovSimpleTask, public IUpdateableComponent, public IPlaceColliderTrigger {
public:
    ZovConstructionVehicle();
    ~ZovConstructionVehicle() override;

    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}

    bool FacingLeft() const { return m_isFaceLeft; }
    void SetFacingLeft(bool left);
    void OnCharEnter(ZovCharacter* character);
    void OnCharExit();
    ZovCharacter* Rider() const { return m_characterRiding.Get(); }
    ZovConstructionBoothController* BoothController() const { return m_boothController.Get(); }
    CTweenChainer* Tweener() const { return m_tweener.get(); }

protected:
    // A character was dropped onto the vehicle and is its rider now.
    virtual void OnRiderDropped() {}

    void Play(std::initializer_list<std::string_view> ids, OnCompleteCallback done = {});
    void Stop(std::string_view id);
    // At the vehicle's root.
    void PlaySfx(const SfxData& sfx);
    void PlaySfx(const std::string& name, float delay = 0);
    void StopSfx(const std::string& name);
    SfxManager* Sfx() const { return m_sfxManager.Get(); }
    void SetBoothController(ZovConstructionBoothController* booth);
    // The run's start: busy, idling, its sound, in up to the barrier and through it (wheels
    // turning there too when asked), then `parked`.
    void DriveIn(const SfxData& sfx, bool wheelsThroughBarrier, std::function<void()> parked);
    // From the turn before the barrier: through it and off the site, then `gone`.
    void DriveOffSite(std::function<void()> gone);
    // Off the site: the barrier closes behind it and it stops idling.
    void StopDriving();
    void OpenBarrier(std::function<void()> next);
    void CloseBarrier();
    void ReportToBooth();

private:
    platform::Ref<ZovConstructionBoothController> m_boothController;
    std::unique_ptr<CTweenChainer> m_tweener;
    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<ZovCharacter> m_characterRiding;
    bool m_isFaceLeft = false;
};
