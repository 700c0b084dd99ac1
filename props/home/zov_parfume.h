/*
 * Declares a draggable component whose drag start and drag end switch one particle system and one
 * named sound.
 */
#pragma once
#include "platform/core/color.h"
#include "platform/core/object.h"
#include "platform/particles/particle_system.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_end_drag_listener.h"
#include "play/engine/input/i_start_drag_listener.h"

class SfxManager;

// A perfume bottle that sprays while it is carried.
class ZovParfume : public ZovComponentActive, public IStartDragListener, public IEndDragListener {
    QLLBY_COMPONENT(ZovParfume)

public:
    // Shared by the start and the stop of the sound, which must agree on it.
    static constexpr const char* kSpraySfx = "spray";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartDrag() override;
    void OnEndDrag() override;

    // Optional: without it the drag still plays the sound.
    platform::Ref<platform::ParticleSystem> m_particle;
    platform::Color m_color = platform::Color::white();

private:
    platform::Ref<SfxManager> m_sfxManager;
};
