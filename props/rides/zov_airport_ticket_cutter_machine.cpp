/*
 * Plays the cutter's side of a cut, called by the ticket at the start and end of its slide. The
 * start turns the slot mask on and sounds the machine; the end turns the mask off, sends the
 * ticket to the trash and creates the half ticket at the machine's own place. The destruction
 * controller and the object creator are both reached through the game controller cached in
 * InitComponent.
 */
#include "props/rides/zov_airport_ticket_cutter_machine.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/cached_cast.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite_mask.h"
#include "play/engine/components/i_component_controller.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/creation/zov_runtime_object_creator.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/scene/zov_scene_controller.h"
#include "play/physics/colliders/zov_place_collider_part.h"

QLLBY_REGISTER_COMPONENT(ZovAirportTicketCutterMachine);

void ZovAirportTicketCutterMachine::Describe(platform::Fields& f) {
    ZovComponentBase::Describe(f);
    QLLBY_FIELDS(f, m_mask1, m_halfTicket, m_placeColiderPart);
}

void ZovAirportTicketCutterMachine::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    m_gameController = platform::CachedCast<ZovGameController>(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovAirportTicketCutterMachine::OnTicketStartEnter() {
    if (platform::SpriteMask* m = m_mask1.Get()) m->SetEnabled(true);
    ZovObject* owner = Owner();
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("machine_ticket_in", owner ? owner->node() : nullptr);
}

// Without a game controller the mask is still switched off, but nothing is trashed or created.
void ZovAirportTicketCutterMachine::OnTicketEnterDone(ZovObject* ticket) {
    if (platform::SpriteMask* m = m_mask1.Get()) m->SetEnabled(false);
    ZovGameController* game = m_gameController.Get();
    if (!game) return;
    if (auto* trash = dynamic_cast<ZovDestructionController*>(game->GetController(ComponentControllerKind::Destruction));
        trash && ticket)
        trash->ToTrash(ticket);
    // Asked for after the old ticket has gone to the trash, so the whole ticket is dealt with
    // before its half is placed.
    if (auto* creator = dynamic_cast<ZovRuntimeObjectCreator*>(game->m_runtimeObjectCreator.Get()))
        creator->CreatePendingZovObject(m_halfTicket, m_placeColiderPart.Get(), {0, 0}, "", true, true);
}
