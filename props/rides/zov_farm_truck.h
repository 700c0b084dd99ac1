/*
 * Declares a component that turns two inputs, a tap on its area and a character dropped on it,
 * into the same Go() call. The busy flag spans the whole trip, and the event named here is
 * broadcast at the turning point.
 */
#pragma once
#include <functional>

#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_place_collider_trigger.h"

class SfxManager;
class ZovCharacter;
class ZovTapArea;

// A truck that drives off and back by its tweens when tapped or when a character gets in; it
// takes no second go until the first is over.
class ZovFarmTruck : public ZovComponentActive, public IUserInputTap, public IPlaceColliderTrigger {
    QLLBY_COMPONENT(ZovFarmTruck)

public:
    static constexpr const char* kReachEndEvent = "ev_on_reach_end";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    // Taking an item away leaves m_characterRiding as it was; the next drop is what overwrites it.
    void OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}

    void Go();
    bool IsBusy() const { return m_isBusy; }
    // Null when the last drop held no character or that character is gone. The end of a trip
    // doesn't clear it.
    ZovCharacter* Rider() const { return m_characterRiding.Get(); }

    platform::Ref<ZovTapArea> m_tapArea;
    SfxData m_carSfx{"truck"};

private:
    // Leave `done` out for a tween that nothing waits for, such as the idle one.
    void Play(const char* id, std::function<void()> done = {});
    void PlayCarSfx();
    void StopCarSfx();
    platform::Node* Root() const;

    bool m_isBusy = false;
    platform::Ref<ZovCharacter> m_characterRiding;
    platform::Ref<SfxManager> m_sfxManager;
};
