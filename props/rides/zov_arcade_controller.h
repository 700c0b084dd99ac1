#pragma once
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"

class SfxManager;
class ZovArcadeMover;
class ZovArcadeTapper;
class ZovTapArea;

// A tapping cabinet: its spawner sends notes down the lanes while enabled and fades them out
// while not; the tapper on the same node lights the pads and hands each tap to the spawner.
// Nothing is saved: notes live only while in flight.
class ZovArcadeController : public ZovComponentActive, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovArcadeController)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    void OnTapProgress(ZovTapArea* area);
    SfxManager* SfxManagerOf() const { return m_sfxManager.Get(); }
    ZovArcadeTapper* Tapper() const { return m_tapper.Get(); }

    platform::Ref<ZovArcadeMover> m_mover;
    bool m_enabled = true;
    float m_toggleTime = 0.5f;

private:
    platform::Ref<ZovArcadeTapper> m_tapper;
    platform::Ref<SfxManager> m_sfxManager;
    platform::Event<ZovTapArea*>::Token m_tapToken = 0;
};
