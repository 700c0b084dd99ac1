#pragma once
#include <string>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_place_collider_trigger.h"

class SfxManager;
class ZovGameController;
class ZovObject;

// A machine that plays only with a coin in its slot. The coin stays in the slot through the
// scene's own object save, so the machine rebuilds its on state from its children at start.
class ZovGameMachine : public ZovComponentActive, public IPlaceColliderTrigger {
    QLLBY_COMPONENT(ZovGameMachine)

public:
    static constexpr const char* kSlotName = "GameSlot";
    static constexpr float kStickTime = 0.2f;
    static constexpr float kSwitchOnDelay = 0.1f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;

    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    virtual void TurnMachine(bool value);

    bool IsOn() const { return m_isOn; }
    // Coins resting in the slot, leaving out `except` (one that is on its way out).
    int CoinsInSlot(const ZovObject* except = nullptr) const;

    platform::Ref<platform::Node> m_turnOnIndicator;

protected:
    // What a coin taken out leaves behind, before the machine turns off.
    virtual void OnCoinRemoved() {}
    void PlaySfx(const std::string& clip, bool positioned);
    void StopSfx(const std::string& clip);

    bool m_isOn = false;
    platform::Ref<ZovGameController> m_gameController;
    platform::Ref<SfxManager> m_sfxManager;

private:
    platform::Routine StickCoin(platform::Ref<ZovObject> coin);
};
