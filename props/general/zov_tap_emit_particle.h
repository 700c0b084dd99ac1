#pragma once
#include <vector>

#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "platform/particles/particle_system.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"

class SfxManager;
class ZovTapArea;

// A tap on one of its areas plays a sound and its particle effects (a shower sprays); further
// taps wait until the first effect has died out, which also stops the sound.
class ZovTapEmitParticle : public ZovComponentActive, public IUpdateableComponent, public IUserInputTap {
    QLLBY_COMPONENT(ZovTapEmitParticle)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }

    bool IsBusy() const { return m_isBusy; }
    // The tag of the main sound: the object's name, so that only this prop's sound is stopped.
    std::string SfxTag() const;

    std::vector<platform::Ref<ZovTapArea>> m_tapAreas;
    std::vector<platform::Ref<platform::ParticleSystem>> m_particlesToEmit;
    SfxData m_particleSfx{"bath_shower"};
    bool m_usingSfxTrans = false;

protected:
    // Steps of the effect after the main sound and after the particles.
    virtual void AfterMainSound() {}
    virtual void AfterParticles() {}
    platform::Node* SfxSource() const;
    SfxManager* Sfx() const { return m_sfxManager.Get(); }

private:
    platform::Ref<SfxManager> m_sfxManager;
    bool m_isBusy = false;
};
