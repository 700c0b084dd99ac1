/*
 * Plays the dunk tank: a tap on the target rolls against a growing chance, and a success opens the
 * trap and sends the chair down. Three flags gate the taps: m_isHit while the target swings,
 * m_isDropping while the character is down, and m_isOpen until the trap has closed again. Taking
 * the character out plays the refresh that closes it. UpdateComponent cycles the water pictures
 * and watches the chair's height for the splash, and a saved drop is restored by posing the nodes
 * directly instead of replaying the fall.
 */
#include "props/rides/zov_human_dart_game.h"

#include "characters/zov_character.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_tween.h"
#include "play/engine/particles/zov_general_particle_pool.h"
#include "tween/components/tween_move.h"
#include "tween/components/tween_rotation.h"

QLLBY_REGISTER_COMPONENT(ZovHumanDartGame);

namespace {

float WaterTime() {
    return platform::Random::Range(ZovHumanDartGame::m_changeWaterTimeMin, ZovHumanDartGame::m_changeWaterTimeMax);
}

}  // namespace

void ZovHumanDartGame::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_sittingArea, m_waterAnimationParent, m_splashArea, m_splashColor);
}

void ZovHumanDartGame::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_currentChance = m_defaultChance;
    // Emptied first so that another initialisation does not list the same water nodes twice.
    m_waterParts.clear();
    if (platform::Node* water = m_waterAnimationParent.Get())
        for (int i = 0; i < water->childCount(); ++i) m_waterParts.emplace_back(water->GetChild(i));
    if (!m_waterParts.empty()) {
        // UpdateComponent subscripts with this index unchecked, so it must stay below the number
        // of parts.
        m_waterIndexActive = platform::Random::Range(0, static_cast<int>(m_waterParts.size()));
        for (size_t i = 0; i < m_waterParts.size(); ++i)
            m_waterParts[i].Get()->SetActive(static_cast<int>(i) == m_waterIndexActive);
    }
    m_ctr = WaterTime();
}

void ZovHumanDartGame::AfterInitComponent() {
    // A character seated by an earlier drop takes precedence; otherwise the first active one under
    // the owner is taken and inactive ones are passed over.
    if (m_sittingCharacter.Get()) return;
    ZovObject* owner = Owner();
    if (!owner) return;
    for (ZovCharacter* character : owner->node()->GetComponentsInChildren<ZovCharacter>())
        if (character->node()->activeInHierarchy()) {
            m_sittingCharacter = character;
            break;
        }
}

void ZovHumanDartGame::OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) {
    ZovCharacter* character = ZovCharacter::Dropped(moveCollider, colliderData);
    if (!character) return;
    m_sittingCharacter = character;
    // Chance gathered on the previous character does not carry over to the new one.
    m_currentChance = m_defaultChance;
}

void ZovHumanDartGame::OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) {
    ZovCharacter* character = ZovCharacter::Dropped(moveCollider, colliderData);
    // Removing anyone but the seated character changes nothing.
    if (!character || character != m_sittingCharacter.Get()) return;
    m_sittingCharacter = nullptr;
    if (!m_isDropping) return;
    // Cleared at once, which stops the splash test, while m_isOpen stays set until tw_refresh ends
    // and so keeps taps out while the tank resets.
    m_isDropping = false;
    ZovObject* owner = Owner();
    if (!owner) return;
    // Both chair tweens are stopped because the character may leave during the fall or while
    // floating, and either would compete with the refresh.
    owner->Tweener().StopTween("tw_chairDrop");
    owner->Tweener().StopTween("tw_chairFloat");
    platform::Ref<ZovHumanDartGame> self(this);
    owner->Tweener().PlayTween("tw_refresh", [self] {
        if (ZovHumanDartGame* game = self.Get()) game->m_isOpen = false;
    });
}

void ZovHumanDartGame::OnTap(platform::Collider2D*) {
    if (m_isDropping || m_isHit || m_isOpen) return;
    ZovObject* owner = Owner();
    if (!owner) return;
    if (SfxManager* sfx = m_sfxManager.Get()) {
        sfx->PlaySound("punch");
        sfx->PlaySound("open_slide_door", owner->node());
    }
    m_isHit = true;
    platform::Ref<ZovHumanDartGame> self(this);
    owner->Tweener().PlayTween("tw_hit", [self] {
        if (ZovHumanDartGame* game = self.Get()) game->m_isHit = false;
    });
    // An empty seat still gets the sounds and the swing of the target, but neither a roll nor a
    // raised chance.
    if (!m_sittingCharacter.Get()) return;
    // The chance is a percentage. At 20, a random value of 0.25 makes 25 and misses, raising the
    // chance to 30; the same value on the next hit would drop the character and put the chance
    // back to 20.
    if (m_currentChance > platform::Random::Value() * 100) {
        Drop();
        m_currentChance = m_defaultChance;
    } else {
        m_currentChance += m_chanceIncrement;
    }
}

// Uses the owner without a test, so callers must have checked it, as OnTap does.
void ZovHumanDartGame::Drop() {
    ZovObject* owner = Owner();
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("open_wooden_door", owner->node());
    m_isDropping = true;
    m_isOpen = true;
    // Taken before the chair moves, so the first splash test compares against its resting height.
    if (platform::Node* seat = m_sittingArea.Get()) m_lastSeatPosition = seat->localPosition();
    owner->Tweener().PlayTween("tw_drop", {});
    platform::Ref<ZovHumanDartGame> self(this);
    // Floating starts only after the fall has ended, since both tweens belong to the chair.
    owner->Tweener().PlayTween("tw_chairDrop", [self] {
        if (ZovHumanDartGame* game = self.Get())
            if (ZovObject* o = game->Owner()) o->Tweener().PlayTween("tw_chairFloat", {});
    });
}

void ZovHumanDartGame::UpdateComponent(float dt) {
    // Comes before the early return so that a tank without water pictures still splashes.
    SplashCheck();
    if (m_waterParts.empty()) return;
    m_ctr -= dt;
    if (m_ctr > 0) return;
    // Draws a fresh interval and discards any overshoot, so a long frame advances by one picture
    // at most.
    m_ctr = WaterTime();
    if (platform::Node* shown = m_waterParts[m_waterIndexActive].Get()) shown->SetActive(false);
    // Wraps around: with four parts, index 3 goes to 0.
    m_waterIndexActive = (m_waterIndexActive + 1) % static_cast<int>(m_waterParts.size());
    if (platform::Node* next = m_waterParts[m_waterIndexActive].Get()) next->SetActive(true);
}

void ZovHumanDartGame::SplashCheck() {
    platform::Node* splash = m_splashArea.Get();
    platform::Node* seat = m_sittingArea.Get();
    if (!splash || !seat || !m_isDropping) return;
    const float surface = splash->localPosition().y;
    // Fires only on the downward crossing. With the surface at 0, a move from 0.1 to -0.2
    // splashes, and the next frame, starting from -0.2, does not. Both heights are local, so chair
    // and splash area must share a frame of reference.
    if (seat->localPosition().y < surface && !(m_lastSeatPosition.y < surface)) {
        ZovGameController* game = GameController();
        if (auto* pool = game ? dynamic_cast<ZovGeneralParticlePool*>(game->m_particlePool.Get()) : nullptr) {
            const platform::Vector3 at = splash->position();
            pool->PlayParticle("WaterSplash", platform::Vector2{at.x, at.y}, m_splashColor, splash->parent(), true);
        }
        if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("water_splash", splash);
    }
    m_lastSeatPosition = seat->localPosition();
}

HumanDartGameSaveModel ZovHumanDartGame::SaveState(ObjectData*, bool) {
    HumanDartGameSaveModel model;
    // The flag stays up for as long as the character is down, so a save after the fall has ended
    // still records 1.
    model.m_dropState = m_isDropping ? 1 : 0;
    return model;
}

void ZovHumanDartGame::LoadState(const HumanDartGameSaveModel& model) {
    // A saved drop means nothing without someone in the seat, so the character must be known
    // before this runs.
    if (!m_sittingCharacter.Get()) return;
    m_isDropping = model.m_dropState == 1;
    if (m_isDropping) SettleDropped();
    m_isOpen = m_isDropping;
}

// The trap shown open and the chair down, as the drop tweens leave them.
void ZovHumanDartGame::SettleDropped() {
    ZovObject* owner = Owner();
    if (!owner) return;
    // Applies the last rotation of each tw_drop tween directly; calling Drop() instead would
    // replay the door sound and the fall.
    for (TweenRotation* turn : owner->node()->GetComponentsInChildren<TweenRotation>(true))
        if (turn->TweenId() == "tw_drop" && !turn->m_rotationData.empty())
            if (platform::Node* target = turn->m_tweenData.GetTweenObject(turn->node()))
                target->SetLocalRotationZ(turn->m_rotationData.back().m_rotation);
    platform::Node* seat = m_sittingArea.Get();
    for (TweenMove* move : owner->node()->GetComponentsInChildren<TweenMove>(true)) {
        platform::Node* target = move->m_tweenData.GetTweenObject(move->node());
        if (!seat || target != seat || move->m_moveData.empty()) continue;
        const platform::Vector2 end = move->m_moveData.back().m_pos;
        // The tween data holds only x and y, so the chair keeps its own z: an end of (1, -2) with
        // z at 0.5 gives (1, -2, 0.5).
        if (move->TweenId() == "tw_chairDrop") seat->SetLocalPosition({end.x, end.y, seat->localPosition().z});
    }
    owner->Tweener().PlayTween("tw_chairFloat", {});
    // Without this, the jump to the lowered position could pass for a fall through the surface and
    // splash on load.
    if (seat) m_lastSeatPosition = seat->localPosition();
}
