/*
 * Keeps a surface's box high enough to land on and, at scene start, reports the objects lying on
 * it to the gravity controller. InitChildCount does nothing while the part has no owning collider,
 * or when the gravity controller cannot record rests.
 */
#include "play/physics/colliders/zov_surface_part.h"

#include <vector>

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "play/engine/components/i_component_controller.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/i_surface_rest_recorder.h"
#include "play/physics/colliders/zov_unmove_collider.h"

QLLBY_REGISTER_COMPONENT(ZovSurfacePart);

void ZovSurfacePart::InitCollideablePart(ZovCollideable* controller, CollideableData* collideableData) {
    ZovUnmoveColliderPart::InitCollideablePart(controller, collideableData);
    // A box 5 wide and 0 high becomes 5 by 0.01; the width is kept because it is the surface's
    // length.
    if (platform::BoxCollider2D* box = BoxCollider(); box && box->size().y < kMinHeight)
        box->SetSize({box->size().x, kMinHeight});
}

void ZovSurfacePart::InitChildCount() {
    ZovUnmoveCollider* owner = UnmoveCollider();
    ZovGameController* game = owner ? owner->Controller() : nullptr;
    auto* gravity = game ? dynamic_cast<ISurfaceRestRecorder*>(game->GetController(ComponentControllerKind::Gravity))
                         : nullptr;
    if (!gravity) return;
    // Gathered before any report, so a change to the node's children during the reports cannot
    // disturb the walk.
    std::vector<platform::Ref<ZovObject>> lying;
    for (int i = 0; i < node()->childCount(); ++i)
        if (ZovObject* obj = node()->GetChild(i)->GetComponent<ZovObject>()) lying.emplace_back(obj);
    for (auto& ref : lying)
        if (ZovObject* obj = ref.Get()) gravity->AddLastSurfaceData(obj, this);
}
