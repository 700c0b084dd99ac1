/*
 * Creates a machine's product out of sight and later brings it out, and disposes of used items.
 * MakeHidden queues the creation into a hidden place; SetOutHidden afterwards finds what sits
 * there and hands it to a surface part, such as the one FirstSurfacePart returns. The functions
 * keep no state: what is waiting is read from the node tree on each call.
 */
#include "props/food/machine_product.h"

#include <vector>

#include "platform/core/node.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/creation/zov_runtime_object_creator.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/colliders/zov_surface.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "props/food/hand_out.h"

namespace machine_product {

void MakeHidden(ZovGameController* game, const std::string& path, ZovPlaceColliderPart* hidden,
                std::function<void(ZovObject*)> made) {
    auto* creator = game ? dynamic_cast<ZovRuntimeObjectCreator*>(game->m_runtimeObjectCreator.Get()) : nullptr;
    // Without a creator the callback still gets its null, and gets it before MakeHidden returns.
    if (!creator) {
        if (made) made(nullptr);
        return;
    }
    creator->CreatePendingZovObject(path, hidden, {0, 0}, "", false, false, std::move(made));
}

void Trash(ZovGameController* game, ZovObject* object) {
    if (!object || object->Trashed) return;
    auto* destruction =
        game ? dynamic_cast<ZovDestructionController*>(game->GetController(ComponentControllerKind::Destruction)) : nullptr;
    // Without a destruction controller the node is destroyed directly.
    if (destruction)
        destruction->ToTrash(object);
    else
        platform::Object::Destroy(object->node());
}

void SetOutHidden(ZovGameController* game, ZovObject* machine, const ZovPlaceColliderPart* hidden,
                  ZovSurfacePart* surface) {
    if (!machine || !hidden || !surface) return;
    std::vector<ZovObject*> waiting;
    // Only direct children of the hidden node count, so an object nested inside a product is not
    // set out separately. All are gathered before the first one moves.
    for (ZovObject* o : machine->node()->GetComponentsInChildren<ZovObject>(true))
        if (o != machine && o->node()->parent() == hidden->node()) waiting.push_back(o);
    for (ZovObject* o : waiting) hand_out::ToSurface(game, o, surface);
}

ZovSurfacePart* FirstSurfacePart(ZovObject* machine) {
    auto* surface = machine ? machine->node()->GetComponent<ZovSurface>() : nullptr;
    if (!surface) return nullptr;
    for (ZovUnmoveColliderPart* part : surface->UnmoveColliderParts())
        if (auto* s = dynamic_cast<ZovSurfacePart*>(part)) return s;
    return nullptr;
}

}  // namespace machine_product
