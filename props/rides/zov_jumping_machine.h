#pragma once
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/vector2.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"

namespace platform {
class ParticleSystem;
class SpriteRenderer;
}  // namespace platform
class SfxManager;

// The high striker: quick taps push its gauge up, it drains when left alone, and a full gauge
// fires the jackpot show with its lamps.
class ZovJumpingMachine : public ZovComponentActive, public IUpdateableComponent, public IUserInputTap {
    QLLBY_COMPONENT(ZovJumpingMachine)

public:
    static constexpr float m_gaugeAddPerTap = 10;
    static constexpr float m_gaugeLostPerSecond = 15;
    static constexpr int m_lightLine = 6;
    static constexpr const char* m_explosionSfxName = "firework_explosion";
    static constexpr float kPressTime = 0.2f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnTap(platform::Collider2D* collider) override;
    bool BlockBGMovement() override { return false; }

    float GaugePercent() const { return m_gaugePercent; }
    bool Jackpot() const { return m_jackpot; }
    platform::Vector2 BasePosition() const { return m_basePosition; }

    platform::Ref<platform::SpriteRenderer> m_gaugeBar;
    platform::Ref<platform::ParticleSystem> m_winParticle;

private:
    platform::Routine Fill();
    platform::Routine JackpotShow();
    // The gauge sprite shown at that fill (0 to 1 of the way up).
    void PlaceGauge(float fraction);

    float m_pressableCtr = 0;
    float m_barHeight = 0;
    platform::Vector2 m_basePosition;
    float m_gaugePercent = 0;
    bool m_jackpot = false;
    int m_lastParticleCount = 0;
    // Jackpot and lamp tweens that have ended in the current step of the show.
    int m_tweensEnded = 0;
    platform::RoutineHandle m_fill;
    platform::Ref<SfxManager> m_sfxManager;
};
