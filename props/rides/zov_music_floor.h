#pragma once
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_surface_collider_trigger.h"
#include "props/rides/music_floor_prop.h"

namespace platform {
class ParticleSystem;
}  // namespace platform
class SfxManager;

// Floor tiles that play their note when tapped or landed on.
class ZovMusicFloor : public ZovComponentActive, public IUserInputTap, public ISurfaceColliderTrigger {
    QLLBY_COMPONENT(ZovMusicFloor)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnTap(platform::Collider2D* collider) override;
    bool BlockBGMovement() override { return false; }
    void OnSelectedSurface(IGravityable*) override {}
    void OnObjectLanded(IGravityable* landed) override;

    // The first tile that is the node or one of its ancestors, or null.
    const MusicFloorProp* TileOf(const platform::Node* node) const;

    std::vector<MusicFloorProp> m_properties;
    platform::Ref<platform::ParticleSystem> m_particle;

private:
    void Play(const MusicFloorProp* tile);

    platform::Ref<SfxManager> m_sfxManager;
};
