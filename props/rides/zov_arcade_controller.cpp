/*
 * Connects a cabinet's note mover and tapper: it updates both and passes taps from one to the
 * other. InitComponent must come first, as it hands itself to both and subscribes to the taps.
 */
#include "props/rides/zov_arcade_controller.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "props/rides/zov_arcade_mover.h"
#include "props/rides/zov_arcade_tapper.h"

QLLBY_REGISTER_COMPONENT(ZovArcadeController);

void ZovArcadeController::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_mover, m_enabled, m_toggleTime);
}

void ZovArcadeController::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    if (ZovArcadeMover* mover = m_mover.Get()) mover->Init(this);
    // Drops the earlier subscription when initialised again, so one tap is not delivered twice.
    if (ZovArcadeTapper* old = m_tapper.Get()) old->OnTapAction.Unsubscribe(m_tapToken);
    m_tapper = node() ? node()->GetComponent<ZovArcadeTapper>() : nullptr;
    if (ZovArcadeTapper* tapper = m_tapper.Get()) {
        tapper->Init(this);
        m_tapToken = tapper->OnTapAction.Subscribe([this](ZovTapArea* area) { OnTapProgress(area); });
    }
}

// A disabled cabinet still updates its mover, through DisableSimulate, and the tapper runs in
// either state.
void ZovArcadeController::UpdateComponent(float dt) {
    if (ZovArcadeMover* mover = m_mover.Get()) {
        if (m_enabled)
            mover->Simulate(dt);
        else
            mover->DisableSimulate(dt);
    }
    if (ZovArcadeTapper* tapper = m_tapper.Get()) tapper->UpdateComponent(dt);
}

void ZovArcadeController::OnTapProgress(ZovTapArea* area) {
    // Taps are ignored as soon as the cabinet is disabled, even with notes still in sight.
    if (ZovArcadeMover* mover = m_mover.Get(); mover && m_enabled) mover->OnTap(area);
}
