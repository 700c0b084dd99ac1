/*
 * Fills the glass standing in the machine with the juice whose button was tapped. A glass becomes
 * current at game start or when it lands, and is forgotten when it is removed. OnTap locks the
 * glass, starts the fill and hangs GlassFullCheck on the glass's OnGlassFull callback, which
 * unlocks it and lets the machine accept taps again.
 */
#include "props/food/zov_juice_machine.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_parenting.h"
#include "play/engine/objects/zov_tween.h"
#include "play/physics/i_gravityable.h"
#include "props/food/zov_drinkable.h"

namespace {
ZovDrinkable* DrinkableOf(ZovObject* obj) { return obj ? obj->node()->GetComponent<ZovDrinkable>() : nullptr; }
}  // namespace

QLLBY_REGISTER_COMPONENT(ZovJuiceMachine);

void ZovJuiceMachine::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_properties, m_refillSign);
}

void ZovJuiceMachine::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

ZovDrinkable* ZovJuiceMachine::CurrentGlass() const { return dynamic_cast<ZovDrinkable*>(m_currentGlass.Get()); }

void ZovJuiceMachine::OnStartGame() {
    ZovComponentActive::OnStartGame();
    // Among several drinkable children the last one wins.
    if (ZovObject* owner = Owner())
        for (ZovObject* child : owner->Parenting().Childs())
            if (ZovDrinkable* glass = DrinkableOf(child)) m_currentGlass = glass;
    if (ZovDrinkable* glass = CurrentGlass()) glass->SetDragActive(true);
}

void ZovJuiceMachine::OnObjectLanded(IGravityable* landed) {
    if (ZovDrinkable* glass = DrinkableOf(landed ? landed->Owner() : nullptr)) m_currentGlass = glass;
}

// Objects without a drinkable, and drinkables not marked refillable, are refused.
bool ZovJuiceMachine::IsValidFallingObj(ZovObject* obj) {
    ZovDrinkable* glass = DrinkableOf(obj);
    return glass && glass->m_isRefillable;
}

void ZovJuiceMachine::OnObjectRemoved(IGravityable* removed) {
    ZovDrinkable* glass = CurrentGlass();
    // Only the current glass counts; another object leaving the surface changes nothing.
    if (!glass || !removed || removed->Owner() != glass->Owner()) return;
    glass->OnGlassFull = nullptr;
    m_currentGlass = nullptr;
}

void ZovJuiceMachine::OnTap(platform::Collider2D* collider) {
    if (!collider) return;
    platform::Node* tapped = collider->node();
    const JuiceMachineProp* juice = nullptr;
    for (const JuiceMachineProp& prop : m_properties) {
        platform::Node* button = prop.m_button.Get();
        // A tap on a child of the button counts too, and the first matching entry wins.
        if (button && (tapped == button || tapped->IsChildOf(button))) {
            juice = &prop;
            break;
        }
    }
    if (!juice) return;
    SfxManager* sfx = m_sfxManager.Get();
    // The click sounds for a recognised button even when the checks below refuse the fill.
    if (sfx) sfx->PlaySound("button", nullptr, 1);
    ZovDrinkable* glass = CurrentGlass();
    // A second tap during a fill does not switch it to another juice.
    if (m_refilling || !glass || glass->IsFull()) return;
    m_refilling = true;
    if (platform::SpriteRenderer* sign = m_refillSign.Get()) sign->SetColor(juice->m_color);
    ZovObject* owner = Owner();
    if (sfx) sfx->PlaySound("pour", owner->node(), 1);
    owner->Tweener().PlayTween("tw_fill", {});
    // The glass is held in place until GlassFullCheck turns dragging back on.
    glass->SetDragActive(false);
    glass->SetRefilling(true, platform::Color32(juice->m_color), nullptr, juice->m_drinkID);
    // The callback goes through a Ref, so it does nothing if the machine no longer resolves when
    // the glass is full.
    platform::Ref<ZovJuiceMachine> self(this);
    glass->OnGlassFull = [self] {
        if (ZovJuiceMachine* machine = self.Get()) machine->GlassFullCheck();
    };
}

void ZovJuiceMachine::GlassFullCheck() {
    ZovDrinkable* glass = CurrentGlass();
    if (!glass) return;
    if (ZovObject* owner = Owner()) owner->Tweener().PlayTween("tw_reset", {});
    glass->SetDragActive(true);
    glass->OnGlassFull = nullptr;
    m_refilling = false;
}
