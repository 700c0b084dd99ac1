/*
 * Counts the parts of a toy and acts when the count reaches m_totalPart. OnStartGame counts the
 * parts already inside, and OnReceiveEvent adds one for each matching event. Both lead to
 * Combined, which tells the listeners, broadcasts the event and makes the toy tappable. Particles
 * and sound belong to the event path only, so a toy that is complete at the start stays quiet.
 */
#include "props/general/zov_part_combine.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/physics/collider_2d.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/particles/zov_general_particle_pool.h"
#include "props/general/i_part_combined_listener.h"
#include "props/general/zov_part_combine_part.h"

QLLBY_REGISTER_COMPONENT(ZovPartCombine);

void ZovPartCombine::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_combinedSfx, m_totalPart, m_onStickPart);
}

void ZovPartCombine::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // Taps stay off until Combined turns them on.
    SetTappable(false);
    m_gameController = GameController();
}

void ZovPartCombine::SetTappable(bool tappable) {
    ZovObject* owner = Owner();
    if (platform::Collider2D* tap = owner ? owner->Parts().TapArea() : nullptr) tap->SetEnabled(tappable);
}

void ZovPartCombine::OnStartGame() {
    ZovComponentActive::OnStartGame();
    ZovObject* owner = Owner();
    if (!owner) return;
    for (ZovObject* child : owner->Parenting().Childs())
        if (auto* part = child ? child->ComponentSystem().GetComponent<ZovPartCombinePart>() : nullptr) {
            // A part already inside has its tap area turned off, just as if it had been placed
            // now. The count is added to, not reset, so a second run would count the same parts
            // twice.
            part->OnStick();
            ++m_totalStick;
        }
    if (m_totalStick == m_totalPart) Combined(false);
}

bool ZovPartCombine::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    bool matched = false;
    // Once one receiver matches, the rest are not asked, so an event counts once even if it fits
    // several.
    for (const BaseReceiverEv& receiver : m_onStickPart) matched = matched || receiver.Matches(ev, scope, false);
    if (!matched) return false;
    // With m_totalPart at 3 and 2 parts counted at the start, the next match gives 3 and combines;
    // a further one gives 4 and does not combine again.
    if (++m_totalStick == m_totalPart) {
        ZovGameController* game = m_gameController.Get();
        if (auto* particles = game ? dynamic_cast<ZovGeneralParticlePool*>(game->m_particlePool.Get()) : nullptr) {
            particles->PlayParticle("smokePop", Owner(), true, -1);
            particles->PlayParticle("Sparkle", Owner(), true, -1);
        }
        Combined(true);
    }
    return true;
}

void ZovPartCombine::Combined(bool playSfx) {
    if (ZovObject* owner = Owner())
        for (IPartCombinedListener* listener : owner->ComponentSystem().GetComponents<IPartCombinedListener>())
            listener->OnCombined();
    if (SfxManager* sfx = m_sfxManager.Get(); sfx && playSfx) sfx->PlaySound(m_combinedSfx);
    BaseSenderEv ev(kCombinedEvent);
    BroadcastEvent(ev);
    // Comes last, so the listeners have been told before the toy accepts taps.
    SetTappable(true);
}
