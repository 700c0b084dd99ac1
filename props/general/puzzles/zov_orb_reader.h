#pragma once
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"

class SfxManager;
class ZovDoor;
class ZovOrbPlace;

// Opens door 0 of its door with a chime once every socket holds a fitting orb, and closes it as
// soon as one does not. It acts only on the sockets' events, so a visit starts with the door as
// it was saved.
class ZovOrbReader : public ZovComponentActive {
    QLLBY_COMPONENT(ZovOrbReader)

public:
    static constexpr const char* kAllRightSfx = "pegasus_magical";
    static constexpr const char* kOneRightSfx = "toy_sound_magical";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;

    void OrbUpdate(ZovOrbPlace* socket);
    void InitOrb(ZovOrbPlace* socket);
    // Sockets that have not yet told their state at game start.
    size_t Uninitialized() const { return m_uninitialized.size(); }

    std::vector<platform::Ref<ZovOrbPlace>> m_orbPlace;
    platform::Ref<ZovDoor> m_door;

private:
    bool DoorOpen() const;
    void Play(const char* clip, ZovOrbPlace* socket);

    std::vector<platform::Ref<ZovOrbPlace>> m_uninitialized;
    platform::Ref<SfxManager> m_sfxManager;
};
