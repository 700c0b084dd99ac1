/*
 * Walks an object's unmove colliders when a drag starts and asks each to clear itself.
 */
#include "play/engine/drag/drag_start_clearer.h"

#include <vector>

#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_components_controller.h"
#include "play/physics/colliders/zov_unmove_collider.h"

void DragStartClearer::ClearColliderDisablers(ZovObject* obj) {
    if (!obj) return;
    // Loops over a copy of the list, so a clear that changes the list cannot invalidate the loop.
    for (auto& ref : std::vector(obj->ComponentSystem().UnmoveCollider))
        if (auto* collider = dynamic_cast<ZovUnmoveCollider*>(ref.Get())) collider->ClearOnStartDrag();
}
