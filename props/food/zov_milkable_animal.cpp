/*
 * Adds sound and animation to a drink source; the liquid itself is left to ZovDrinkBase.
 * StartMilking and StopMilking are a pair called from outside, and m_isMilking tells a first
 * request from a repeated one.
 */
#include "props/food/zov_milkable_animal.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_tween.h"

QLLBY_REGISTER_COMPONENT(ZovMilkableAnimal);

void ZovMilkableAnimal::Describe(platform::Fields& f) {
    ZovDrinkBase::Describe(f);
    QLLBY_FIELDS(f, m_animalSound, m_milkingSound, m_tweenMilking, m_tweenStopMilking);
}

void ZovMilkableAnimal::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovDrinkBase::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovMilkableAnimal::StartMilking() {
    ZovObject* owner = Owner();
    platform::Node* at = owner ? owner->node() : node();
    SfxManager* sfx = m_sfxManager.Get();
    // Tested before the flag is raised below, so repeated calls in one milking give the animal's
    // sound once; StopMilking arms it again.
    if (sfx && !m_isMilking) sfx->PlaySound(m_animalSound, at);
    m_isMilking = true;
    // Unique, so a request while it plays does not stack.
    if (sfx) sfx->PlaySound(m_milkingSound, at);
    // A tween already running is left alone, so a repeated call does not restart the motion.
    if (owner && !owner->Tweener().IsTweenPlaying(m_tweenMilking)) owner->Tweener().PlayTween(m_tweenMilking, {});
}

void ZovMilkableAnimal::StopMilking() {
    m_isMilking = false;
    ZovObject* owner = Owner();
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->StopAudioByName(m_milkingSound.m_sfxName, owner ? owner->node() : node(), false, 0);
    // The closing tween plays only if the milking tween was running, so a stop without a start
    // does not move the animal.
    if (owner && owner->Tweener().IsTweenPlaying(m_tweenMilking)) {
        owner->Tweener().StopTween(m_tweenMilking);
        owner->Tweener().PlayTween(m_tweenStopMilking, {});
    }
}
