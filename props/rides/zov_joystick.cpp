/*
 * Gives a sound when the joystick is placed in a character's hand. InitComponent stores the sound
 * manager, and OnPlaceSubmit uses it if there is one.
 */
#include "props/rides/zov_joystick.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"

QLLBY_REGISTER_COMPONENT(ZovJoystick);

void ZovJoystick::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovJoystick::OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    const ZovUnmoveColliderPart* part = colliderData.collidedPart2.Get();
    if (!part) return;
    const std::string& name = part->node()->name();
    // Only the beginning of the name counts, so a numbered part such as "HandLeftCollider2" also
    // matches, while places other than the two hands stay silent.
    if (!name.starts_with("HandLeftCollider") && !name.starts_with("HandRightCollider")) return;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("joystick");
}
