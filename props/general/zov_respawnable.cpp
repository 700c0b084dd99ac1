/*
 * Records the owner's starting place, rotation and parents at init, and advances a respawn tween
 * on each call to Respawn.
 */
#include "props/general/zov_respawnable.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovRespawnable);

void ZovRespawnable::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_respawnTime, m_hasRespawnPos, m_respawnPos, m_hasRespawnTween, m_respawnTweenId);
}

void ZovRespawnable::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentBase::InitComponent(sceneStarter, sceneController);
    ZovObject* owner = Owner();
    // Without an owner the component's own node is recorded, and the origin parent object stays
    // null.
    platform::Node* root = owner ? owner->node() : node();
    const platform::Vector3 p = root->position();
    m_originPos = {p.x, p.y};
    m_originRotation = root->localRotationZ();
    m_originTrasformParent = root->parent();
    m_originParent = owner ? owner->Parenting().Parent() : nullptr;
}

// True means the tween is still running; false covers both the step on which it ends and having no
// tween.
bool ZovRespawnable::Respawn(float dt) {
    if (!m_tween) return false;
    if (m_tween->UpdateTween(dt)) return true;
    m_tween = nullptr;
    return false;
}
