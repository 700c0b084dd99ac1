/*
 * Declares a tappable scene component that can also be switched from code through Play and Stop.
 * Taps arrive through OnTap and frame time through UpdateComponent, while SaveState and LoadState
 * carry its state through a small save model. Both the playing flag and the current speed can be
 * read from outside but are changed only by the class itself.
 */
#pragma once
#include <vector>

#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "platform/particles/particle_system.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_user_input_tap.h"

class SfxManager;
class ZovTapArea;

struct ZovTapWaterCannonSaveModel {
    // Kept as an int here while the component holds a bool; the default 0 stands for a cannon that
    // is not playing.
    int m_isPlaying = 0;
    void Describe(platform::Fields& f) { f.Field("m_isPlaying", m_isPlaying); }
};

// A tap toggles the water jet; its wheel spins up to speed while the jet runs and winds down after.
class ZovTapWaterCannon : public ZovSavedState<ZovTapWaterCannonSaveModel>,
                          public IUpdateableComponent,
                          public IUserInputTap {
    QLLBY_COMPONENT(ZovTapWaterCannon)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }

    void Play(bool withStartSfx);
    void Stop();

    bool IsPlaying() const { return m_isPlaying; }
    float CurrentRps() const { return m_currentRps; }

    std::vector<platform::Ref<ZovTapArea>> m_tapAreas;
    std::vector<platform::Ref<platform::ParticleSystem>> m_particlesToEmit;
    platform::Ref<platform::Node> m_wheel;
    SfxData m_particleSfx{"bath_shower"};
    // Four entries of one sound that differ only in the last argument, which rises from 0 to 0.15
    // in steps of 0.05.
    std::vector<SfxData> m_otherSfx{SfxData("sponge_bubble", false, 0), SfxData("sponge_bubble", false, 0.05f),
                                    SfxData("sponge_bubble", false, 0.1f), SfxData("sponge_bubble", false, 0.15f)};
    bool m_usingSfxTrans = false;
    float m_maxRPS = 1;
    float m_rpsIncrement = 0.1f;

protected:
    ZovTapWaterCannonSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovTapWaterCannonSaveModel& model) override;

private:
    platform::Node* SfxSource() const;

    platform::Ref<SfxManager> m_sfxManager;
    bool m_isPlaying = false;
    // Not part of the save model, which holds only the playing flag.
    float m_currentRps = 0;
};
