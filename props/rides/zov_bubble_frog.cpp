/*
 * Switches a bubble stream on and off and takes its picture from the inserted bottle. A tap on a
 * switch area, the start of the game, removal of the bottle and entry into the panel all go
 * through PlayBubble, which keeps the flag, the particles and the sound in step. The bottle is
 * found among the child nodes at init and start, then followed through the submit and remove
 * events. It affects only the picture and whether another object may be inserted, so the frog can
 * blow without one.
 */
#include "props/rides/zov_bubble_frog.h"

#include "characters/panel/character_side_panel.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/sprite.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "props/rides/zov_bubble_frog_bottle.h"

QLLBY_REGISTER_COMPONENT(ZovBubbleFrog);

void ZovBubbleFrogSaveModel::Describe(platform::Fields& f) { f.Field("m_isPlaying", m_isPlaying); }

void ZovBubbleFrog::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_tapAreas, m_particleToEmit, m_tapSfx, m_particleSfx);
}

void ZovBubbleFrog::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    FindBottle();
    SetBubbleColor();
}

void ZovBubbleFrog::FindBottle() { m_currentBottle = node()->GetComponentInChildren<ZovBubbleFrogBottle>(true); }

void ZovBubbleFrog::OnStartGame() {
    ZovComponentActive::OnStartGame();
    FindBottle();
    SetBubbleColor();
    // LoadState only sets the flag; the bubbles themselves start here. In the panel this passes
    // false, which also clears the loaded flag, so the frog then stays off until it is tapped.
    PlayBubble(m_isPlaying && !CharacterSidePanel::Contains(node()));
}

void ZovBubbleFrog::SetBubbleColor() {
    ZovBubbleFrogBottle* bottle = m_currentBottle.Get();
    platform::ParticleSystem* bubbles = m_particleToEmit.Get();
    // With no bottle or no image the sheet keeps the picture it had.
    if (!bottle || !bubbles || !bottle->m_bubbleImage) return;
    auto& sheet = bubbles->textureSheetAnimation();
    // The old sprite goes first, so a sheet holding one picture still holds just one afterwards.
    if (!sheet.sprites.empty()) sheet.RemoveSprite(0);
    sheet.AddSprite(bottle->m_bubbleImage);
}

void ZovBubbleFrog::PlayBubble(bool value) {
    // Set before the particle check, so the state is kept and saved even with no particle system.
    m_isPlaying = value;
    platform::ParticleSystem* bubbles = m_particleToEmit.Get();
    if (!value) {
        if (bubbles) bubbles->Stop();
        return;
    }
    // Heard whenever blowing starts, including at the start of the game; stopping is silent.
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_particleSfx, Owner() ? Owner()->node() : node());
    if (bubbles) bubbles->Play();
}

void ZovBubbleFrog::OnTap(platform::Collider2D* collider) {
    // Without this check a null tap would match an area whose collider is null.
    if (!collider) return;
    bool onSwitch = false;
    for (const auto& area : m_tapAreas)
        if (ZovTapArea* a = area.Get(); a && a->Collider2D() == collider) onSwitch = true;
    if (!onSwitch) return;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_tapSfx);
    PlayBubble(!m_isPlaying);
}

void ZovBubbleFrog::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovMoveColliderPart* part = colliderData.collidedPart1.Get();
    ZovMoveCollider* mover = part ? part->MoveCollider() : nullptr;
    ZovObject* obj = mover ? mover->Owner() : nullptr;
    // Assigned even when the object is no bottle: the result is then null, the picture stays as it
    // was and IsValidStickingObj goes on accepting objects.
    m_currentBottle = obj ? obj->ComponentSystem().GetComponent<ZovBubbleFrogBottle>() : nullptr;
    if (m_currentBottle) SetBubbleColor();
}

void ZovBubbleFrog::OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) {
    // Stops the bubbles whatever was taken out, and clears the flag, so a new bottle doesn't
    // restart them.
    PlayBubble(false);
    m_currentBottle = nullptr;
}

// Refuses a second object while a bottle is in; the object itself isn't examined.
bool ZovBubbleFrog::IsValidStickingObj(ZovObject*) { return !m_currentBottle; }

// Clears the flag too, so the frog comes out of the panel switched off.
void ZovBubbleFrog::OnEnterCharPanel() { PlayBubble(false); }

ZovBubbleFrogSaveModel ZovBubbleFrog::SaveState(ObjectData*, bool) {
    ZovBubbleFrogSaveModel model;
    model.m_isPlaying = m_isPlaying ? 1 : 0;
    return model;
}

// Any number other than 1 loads as off.
void ZovBubbleFrog::LoadState(const ZovBubbleFrogSaveModel& model) { m_isPlaying = model.m_isPlaying == 1; }
