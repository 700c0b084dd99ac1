/*
 * Takes a balloon from torn to airborne: patches bring m_repairLeft down to zero, a gas tank and a
 * tap fill the envelope, and a tap or a rider dropped on the chair starts the flight. Repairs,
 * filling and flights raise m_isBusy before their tween and lower it in the closing callback;
 * while it is up, filling, flying and design changes are refused. Taps and drops are sorted by
 * area and by part name, then handed to those steps. Only the envelope design goes through
 * SaveState and LoadState.
 */
#include "props/rides/zov_hot_air_balloon.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "characters/zov_character.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_tween.h"
#include "play/engine/particles/zov_general_particle_pool.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "props/rides/playground_riders.h"
#include "props/rides/zov_hot_air_balloon_controller.h"

QLLBY_REGISTER_COMPONENT(ZovHotAirBalloon);

namespace {

// The null test on the tapped collider comes first because an area whose own collider is null
// would otherwise equal a null tap.
bool IsArea(const platform::Ref<ZovTapArea>& area, const platform::Collider2D* tapped) {
    return tapped && area && area->Collider2D() == tapped;
}

// Without a part or its node the name comes back empty and matches neither prefix tested by the
// callers, so such a drop is ignored.
std::string PartName(const ColliderTriggerData& data) {
    const ZovUnmoveColliderPart* part = data.collidedPart2.Get();
    return part && part->node() ? part->node()->name() : std::string();
}

}  // namespace

void ZovHotAirBalloonImageData::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_sprite, m_spriteName); }

void ZovHotAirBalloonSaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_selectedBalloon); }

void ZovHotAirBalloon::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_selectedBalloon, m_totalBalloonType, m_repairCount, m_balloonAssetPath, m_balloonImages,
                 m_tapChangeBalloon, m_tapGas, m_tapFly, m_tapBlocker, m_gasTankPlace, m_flySfx);
}

void ZovHotAirBalloon::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_pumpingSfx = {SfxData("spray", true, 0.1f), SfxData("spray", true, 1.1f), SfxData("spray", true, 2.2f),
                    SfxData("toy_sound_magical", true, 3.3f)};
    m_repairSfx = {SfxData("stickable", false, 0), SfxData("scissors", false, 0.1f), SfxData("scissors", false, 0.5f)};
    m_places = ZovRideAwayPlaces::Find<ZovHotAirBalloonController>(GameController());
}

void ZovHotAirBalloon::OnStartGame() {
    ZovComponentActive::OnStartGame();
    Reset();
    ZovObject* owner = Owner();
    // A rider already parented under the balloon raises no drop here, so it is looked up once at
    // the start.
    m_character = owner ? owner->node()->GetComponentInChildren<ZovCharacter>() : nullptr;
}

void ZovHotAirBalloon::Reset() {
    m_repairLeft = m_repairCount;
    if (ZovHotAirBalloonController* places = m_places.Get()) places->MoveTo(GameController(), Owner(), false);
    if (ZovObject* owner = Owner()) owner->Tweener().PlayTween("tw_reset", {});
}

// Runs `then` when the tween ends. The callback keeps a Ref and hands the balloon over as a
// parameter, so the steps capture nothing and are skipped if the Ref yields null by then.
void ZovHotAirBalloon::Play(const char* tween, std::function<void(ZovHotAirBalloon&)> then) {
    ZovObject* owner = Owner();
    if (!owner) return;
    const platform::Ref<ZovHotAirBalloon> self(this);
    owner->Tweener().PlayTween(tween, [self, then = std::move(then)] {
        if (ZovHotAirBalloon* balloon = self.Get()) then(*balloon);
    });
}

void ZovHotAirBalloon::OnTap(platform::Collider2D* collider) {
    if (IsArea(m_tapChangeBalloon, collider))
        ChangeBalloonType();
    else if (IsArea(m_tapGas, collider))
        FillBalloon();
    else if (IsArea(m_tapFly, collider))
        Fly();
}

void ZovHotAirBalloon::OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) {
    const std::string part = PartName(colliderData);
    if (part.starts_with("Scratch")) {
        ZovObject* patch = playground::RiderOf(colliderData);
        ZovGameController* game = GameController();
        if (auto* trash = game ? dynamic_cast<ZovDestructionController*>(game->GetController(ComponentControllerKind::Destruction))
                               : nullptr;
            trash && patch)
            trash->ToTrash(patch);
        RepairBalloon(colliderData);
    } else if (part.starts_with("ChairPlaceColliderPart")) {
        // The rider has to be stored before Fly, which reads m_character. If the balloon is not
        // filled yet, Fly returns and the rider stays known for a later tap.
        m_character = ZovCharacter::Dropped(moveCollider, colliderData);
        Fly();
    }
}

void ZovHotAirBalloon::OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    if (PartName(colliderData).starts_with("ChairPlaceColliderPart")) m_character = nullptr;
}

// Tests only that something is parented to the tank place, not what it is.
bool ZovHotAirBalloon::GasTankReady() const {
    const ZovUnmoveColliderPart* place = m_gasTankPlace.Get();
    return place && place->node()->childCount() > 0;
}

void ZovHotAirBalloon::ChangeBalloonType() {
    if (m_isBusy) return;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("button");
    // Designs count from 1 and wrap: with five of them, 4 becomes 5 and 5 becomes 1. The initial
    // 0, no design chosen, becomes 1.
    m_selectedBalloon = m_selectedBalloon + 1 > m_totalBalloonType ? 1 : m_selectedBalloon + 1;
    ApplyImageAsSelected();
}

void ZovHotAirBalloon::ApplyImageAsSelected() {
    // The number is appended directly to the path, so design 3 loads from the path ending in 3.
    // The member keeps the loaded sprites referenced until the next design replaces them.
    m_balloonSprites = platform::Resources::LoadAll<platform::Sprite>(m_balloonAssetPath + std::to_string(m_selectedBalloon));
    for (const ZovHotAirBalloonImageData& image : m_balloonImages) {
        platform::SpriteRenderer* renderer = image.m_sprite.Get();
        if (!renderer) continue;
        const auto named = std::find_if(m_balloonSprites.begin(), m_balloonSprites.end(),
                                        [&](const auto& s) { return s && s->name() == image.m_spriteName; });
        // A name missing from the loaded design clears the renderer, so each design needs a sprite
        // for every listed name.
        renderer->SetSprite(named == m_balloonSprites.end() ? nullptr : *named);
    }
}

void ZovHotAirBalloon::RepairBalloon(const ColliderTriggerData& colliderData) {
    if (m_repairLeft <= 0) return;
    m_isBusy = true;
    std::string name = PartName(colliderData);
    // Moves the scratch's box 1000 units off, so a further patch no longer meets it at the place
    // where the scratch is drawn.
    if (ZovUnmoveColliderPart* place = colliderData.collidedPart2.Get())
        if (platform::BoxCollider2D* box = place->BoxCollider()) box->SetOffset({0, 1000});
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_repairSfx);
    // Tween names are lower case: part "Scratch1" plays "tw_repair_scratch1". The unsigned char
    // parameter matters because tolower is undefined for negative values other than EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // The repair counts only once its tween ends. With a count of 3, the third finished tween
    // takes m_repairLeft from 1 to 0 and IsRepaired() turns true.
    Play(("tw_repair_" + name).c_str(), [](ZovHotAirBalloon& b) {
        b.m_isBusy = false;
        --b.m_repairLeft;
    });
}

void ZovHotAirBalloon::FillBalloon() {
    // Needs the tank in place and all repairs finished; m_isReady turns away a second filling.
    if (!GasTankReady() || m_isBusy || m_isReady || !IsRepaired()) return;
    m_isBusy = true;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_pumpingSfx);
    Play("tw_ready", [](ZovHotAirBalloon& b) {
        b.m_isBusy = false;
        b.m_isReady = true;
    });
}

void ZovHotAirBalloon::Fly() {
    ZovCharacter* rider = m_character.Get();
    // A flight leaves m_isReady set, so one filling serves repeated flights.
    if (m_isBusy || !m_isReady || !rider) return;
    m_isBusy = true;
    // Kept apart from m_character, which OnRemoveItem may clear or a drop may replace during the
    // flight; EndFlight must switch back on the same rider that is switched off here.
    m_flyingRider = rider;
    rider->ToggleCharacterDisabler(false, this);
    if (ZovTapArea* blocker = m_tapBlocker.Get()) blocker->node()->SetActive(true);
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_flySfx);
    // The legs are nested so that each MoveTo waits for the tween before it: out, move to the far
    // place, back, move home, return. m_isBusy stays up through all three. Without a places
    // controller the moves are skipped and the tweens still run.
    Play("tw_flyFront", [](ZovHotAirBalloon& b) {
        if (ZovHotAirBalloonController* places = b.m_places.Get()) places->MoveTo(b.GameController(), b.Owner(), true);
        b.Play("tw_flyBack", [](ZovHotAirBalloon& b) {
            if (ZovHotAirBalloonController* places = b.m_places.Get()) places->MoveTo(b.GameController(), b.Owner(), false);
            b.Play("tw_return", [](ZovHotAirBalloon& b) { b.EndFlight(); });
        });
    });
}

// Undoes what Fly switched: the tap blocker goes off, the rider's colliders come back and m_isBusy
// drops last.
void ZovHotAirBalloon::EndFlight() {
    if (ZovTapArea* blocker = m_tapBlocker.Get()) blocker->node()->SetActive(false);
    if (ZovCharacter* rider = m_flyingRider.Get()) rider->ToggleCharacterDisabler(true, this);
    m_flyingRider = nullptr;
    m_isBusy = false;
}

void ZovHotAirBalloon::PlayParticle() {
    ZovGameController* game = GameController();
    auto* pool = game ? dynamic_cast<ZovGeneralParticlePool*>(game->m_particlePool.Get()) : nullptr;
    if (!pool || !Owner()) return;
    pool->PlayParticle("smokePop", Owner());
    pool->PlayParticle("Sparkle", Owner());
}

ZovHotAirBalloonSaveModel ZovHotAirBalloon::SaveState(ObjectData*, bool) { return {m_selectedBalloon}; }

void ZovHotAirBalloon::LoadState(const ZovHotAirBalloonSaveModel& model) {
    if (model.m_selectedBalloon < 1 || model.m_selectedBalloon > m_totalBalloonType) {
        // 0 was never chosen; anything else is not a design this balloon has.
        if (model.m_selectedBalloon != 0)
            platform::Log::Warning(saved_state::Source(*this), ": no design ", model.m_selectedBalloon,
                                   ", the authored envelope stays");
        return;
    }
    // With five designs, only 1 to 5 get here. A refused value leaves m_selectedBalloon untouched,
    // so the next save writes the design in use rather than the bad number.
    m_selectedBalloon = model.m_selectedBalloon;
    ApplyImageAsSelected();
}
