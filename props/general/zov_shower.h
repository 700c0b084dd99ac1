/*
 * Declares a shower that remembers across saves whether it is on, and the one-field record that
 * stores this. InitComponent must run before the first toggle, since it finds the particle system
 * and the sound manager. After a toggle, UpdateComponent has to keep running for the water to
 * change size and, when switched off, to stop.
 */
#pragma once
#include <memory>

#include "platform/core/vector2.h"
#include "platform/particles/particle_system.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_user_input_tap.h"
#include "tween/easing/interpolation_vec2.h"

class SfxManager;

// Also the record of other water props that are simply on or off.
struct ZovShowerSaveModel {
    // Written as 1 or 0; the shower's LoadState takes exactly 1 as on.
    int m_isOn = 0;
    void Describe(platform::Fields& f) { f.Field("m_isOn", m_isOn); }
};

// A shower whose water grows out and sprays while on.
class ZovShower : public ZovSavedState<ZovShowerSaveModel>, public IUpdateableComponent, public IUserInputTap {
    QLLBY_COMPONENT(ZovShower)

public:
    static constexpr const char* kSfx = "bath_shower";
    static constexpr float kScaleTime = 0.1f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    bool IsTappable() const { return IsActive(); }

    // Switches the water off when it is on, despite being the call that also starts it.
    void PlayParticle();
    bool IsON() const { return m_isON; }

    platform::Ref<platform::ParticleSystem> m_showerParticle;
    // Scale of the water when off; the default has no width but full height, so the water opens
    // sideways.
    platform::Vector2 m_initialScale{0, 1};

protected:
    ZovShowerSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovShowerSaveModel& model) override;

private:
    platform::Ref<SfxManager> m_sfxManager;
    // Its callbacks capture this, which holds because the shower owns it.
    std::unique_ptr<InterpolationVec2> m_scaler;
    bool m_isON = false;
};
