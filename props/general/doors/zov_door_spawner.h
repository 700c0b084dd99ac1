#pragma once
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/particles/particle_system.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"

class SfxManager;
class ZovDoor;

// Feathers and a flutter of wings when a tap opens its prop's first door. It must come before the
// door among the object's tap handlers (author it above the ZovDoor): it notes the door's state
// at the tap and looks again a frame later, after the door has moved.
class ZovDoorSpawner : public ZovComponentActive, public IUserInputTap {
    QLLBY_COMPONENT(ZovDoorSpawner)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }

    ZovDoor* Door() const { return m_door.Get(); }

    platform::Ref<platform::ParticleSystem> m_particle;

private:
    bool DoorOpen() const;
    platform::Routine AfterTap(bool wasOpen);

    platform::Ref<ZovDoor> m_door;
    platform::Ref<SfxManager> m_sfxManager;
};
