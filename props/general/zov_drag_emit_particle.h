#pragma once
#include <string>

#include "platform/core/object.h"
#include "platform/particles/particle_system.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_end_drag_listener.h"
#include "play/engine/input/i_start_drag_listener.h"

class SfxManager;

// A tool that sprays while it is dragged; a comb ("HairParticle") and a hair dryer
// ("DryerParticle") also loop their sound, known by the particle node's name.
class ZovDragEmitParticle : public ZovComponentActive, public IStartDragListener, public IEndDragListener {
    QLLBY_COMPONENT(ZovDragEmitParticle)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartDrag() override;
    void OnEndDrag() override;

    // The looping clip of the tool, or empty for a silent one.
    std::string DragSound() const;

    platform::Ref<platform::ParticleSystem> m_particleToEmit;

private:
    platform::Ref<SfxManager> m_sfxManager;
};
