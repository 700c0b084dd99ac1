/*
 * Matches a tap to a flavour button and creates that flavour's serving on the cone the machine is
 * holding. The current cone comes from the parented children at game start and afterwards from
 * landing and removal callbacks. Creation ends in a callback, which poses the serving from its own
 * stick rules and then calls InitChildCount on the ice place. A full ice place refuses another
 * serving.
 */
#include "props/food/zov_ice_cream_machine_type2.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/ext/value/string_ext.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/physics/collider_2d.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_runtime_object_creator.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_parenting.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "play/physics/i_gravityable.h"
#include "play/physics/stick/zov_stickable_core.h"
#include "props/food/zov_ice_cream_cone.h"

namespace {

ZovIceCreamCone* ConeOf(ZovObject* obj) { return obj ? obj->ComponentSystem().GetComponent<ZovIceCreamCone>() : nullptr; }

// Poses the serving as its first stick rule for a place of that name would.
void PoseByStickRule(ZovObject* serving, const std::string& placeName) {
    auto* mover = serving->ComponentSystem().GetComponent<ZovMoveCollider>();
    auto* stickable = serving->ComponentSystem().GetComponent<ZovStickableCore>();
    // Both components are needed: the mover supplies the collision rules, the stickable the poses.
    // Without either, or without a match, the serving keeps the pose it was created with.
    if (!mover || !stickable) return;
    const CollisionData* rule = nullptr;
    for (const CollisionData& c : mover->m_collisionTriggers)
        if (StringExt::Matches(placeName, c.m_otherColliderId, c.m_comparisonOther)) {
            rule = &c;
            break;
        }
    if (!rule) return;
    // Two lookups are chained: the place name picks a collision rule, whose sender event id then
    // picks the pose. The id is matched as a prefix, so "put" would accept "put_cone", and the
    // first hit wins.
    for (const StickableEv& ev : stickable->StickEvs())
        if (ev.m_eventId.starts_with(rule->m_senderEv.m_eventId)) {
            platform::Node* n = serving->node();
            // Only x and y come from the rule; the serving's own z is kept, so its depth does not
            // change.
            n->SetLocalPosition({ev.m_offset.x, ev.m_offset.y, n->localPosition().z});
            n->SetLocalScale({ev.m_scaleTo.x, ev.m_scaleTo.y, 1});
            n->SetLocalEulerAngles({0, 0, ev.m_rotation});
            return;
        }
}

}  // namespace

QLLBY_REGISTER_COMPONENT(ZovIceCreamMachineType2);

void ZovIceCreamMachineType2::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_properties);
}

void ZovIceCreamMachineType2::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovIceCreamMachineType2::OnStartGame() {
    ZovComponentActive::OnStartGame();
    m_currentCone = nullptr;
    if (ZovObject* owner = Owner())
        for (ZovObject* child : owner->Parenting().Childs())
            if (ZovIceCreamCone* cone = ConeOf(child)) {
                m_currentCone = cone;
                break;
            }
}

bool ZovIceCreamMachineType2::IsValidFallingObj(ZovObject* obj) { return ConeOf(obj) != nullptr; }

void ZovIceCreamMachineType2::OnObjectLanded(IGravityable* landed) {
    // Landing replaces the reference outright: an object that is no cone, or a null landing,
    // leaves the machine with no current cone.
    m_currentCone = ConeOf(landed ? landed->Owner() : nullptr);
}

void ZovIceCreamMachineType2::OnObjectRemoved(IGravityable* removed) {
    ZovIceCreamCone* cone = CurrentCone();
    // Compared by owner, so taking away some other object leaves the current cone in place.
    if (cone && removed && removed->Owner() == cone->Owner()) m_currentCone = nullptr;
}

void ZovIceCreamMachineType2::OnTap(platform::Collider2D* collider) {
    if (!collider) return;
    platform::Node* tapped = collider->node();
    const IceCreamMachineProperty* flavour = nullptr;
    for (const IceCreamMachineProperty& p : m_properties)
        if (platform::Node* b = p.m_button.Get(); b && (tapped == b || tapped->IsChildOf(b))) {
            flavour = &p;
            break;
        }
    if (!flavour) return;
    // The click sounds for a recognised button even when no serving follows.
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("button", nullptr, 1);
    ZovIceCreamCone* cone = CurrentCone();
    if (!cone || cone->IceCreamExisted() || !cone->IcePlace()) return;
    ZovGameController* game = GameController();
    auto* creator = game ? dynamic_cast<ZovRuntimeObjectCreator*>(game->m_runtimeObjectCreator.Get()) : nullptr;
    if (!creator) return;
    // The cone may be gone by the time the serving is made; the Ref then yields null and the
    // posing is skipped.
    platform::Ref<ZovUnmoveColliderPart> place(cone->IcePlace());
    creator->CreatePendingZovObject(flavour->m_templatePath, place.Get(), {0, 0}, "", true, false, [place](ZovObject* made) {
        ZovUnmoveColliderPart* p = place.Get();
        // A missing template was logged by the creator.
        if (!made || !p) return;
        PoseByStickRule(made, p->node()->name());
        p->InitChildCount();
    });
}
