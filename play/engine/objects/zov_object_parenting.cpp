/*
 * Keeps the links between parent and child objects and, through the game controller, asks about or
 * undoes an object's hold on its surroundings. SetParent maintains both sides of a link; AddChild
 * and RemoveChild touch the child list alone. Place, surface, water and layer are reached by
 * interface from the scene's controllers, while the fall is stopped through the object's own
 * component bag.
 */
#include "play/engine/objects/zov_object_parenting.h"

#include <algorithm>

#include "play/engine/components/i_component_controller.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/i_drag_layer_mover.h"
#include "play/physics/i_force_stoppable.h"
#include "play/physics/i_place_holder.h"
#include "play/physics/i_surface_holder.h"
#include "play/physics/i_water_surface_remover.h"

namespace {
// Gives null when there is no owner, no game controller, no controller of that kind, or one that
// does not implement the interface, so callers need a single test.
template <class I>
I* Holder(ZovObject* owner, ComponentControllerKind kind) {
    ZovGameController* game = owner ? owner->GameController() : nullptr;
    return game ? dynamic_cast<I*>(game->GetController(kind)) : nullptr;
}
}  // namespace

ZovUnmoveColliderPart* ZovObjectParenting::GetUnmoveColliderPart() const {
    ZovObject* owner = m_owner.Get();
    // The place is asked first and wins; the surface is consulted when no place part comes back.
    if (auto* place = Holder<IPlaceHolder>(owner, ComponentControllerKind::Collision))
        if (ZovUnmoveColliderPart* part = place->GetPlacePart(owner)) return part;
    if (auto* surface = Holder<ISurfaceHolder>(owner, ComponentControllerKind::Gravity))
        return surface->GetSurfacePart(owner);
    return nullptr;
}

void ZovObjectParenting::SelfRelease(DragColliderExitType exitType) {
    ZovObject* owner = m_owner.Get();
    if (!owner) return;
    if (auto* water = Holder<IWaterSurfaceRemover>(owner, ComponentControllerKind::WaterArea))
        water->RemoveFromWaterSurface(owner);
    if (auto* place = Holder<IPlaceHolder>(owner, ComponentControllerKind::Collision))
        place->RemoveLastStickedData(owner, exitType);
    if (auto* surface = Holder<ISurfaceHolder>(owner, ComponentControllerKind::Gravity))
        surface->RemoveLastSurfaceData(owner);
    if (auto* fall = owner->ComponentSystem().GetComponent<IForceStoppable>()) fall->ForceStop();
    if (auto* layer = Holder<IDragLayerMover>(owner, ComponentControllerKind::Layer)) layer->ToDragLayer(owner, false);
}

void ZovObjectParenting::SetParent(ZovObject* parent) {
    if (!parent) return;
    // Leaving the old parent first keeps the object out of two child lists. Setting the same
    // parent again moves the object to the end of that list.
    if (ZovObject* old = m_parent.Get()) old->Parenting().RemoveChild(m_owner.Get());
    m_parent = parent;
    parent->Parenting().AddChild(m_owner.Get());
}

void ZovObjectParenting::AddChild(ZovObject* child) {
    if (!child) return;
    const platform::Ref<ZovObject> ref(child);
    if (std::find(m_childs.begin(), m_childs.end(), ref) == m_childs.end()) m_childs.push_back(ref);
}

void ZovObjectParenting::RemoveChild(ZovObject* child) {
    if (!child) return;
    auto at = std::find(m_childs.begin(), m_childs.end(), platform::Ref<ZovObject>(child));
    if (at != m_childs.end()) m_childs.erase(at);
}

std::vector<ZovObject*> ZovObjectParenting::Childs() const {
    std::vector<ZovObject*> out;
    // Destroyed children are skipped here but keep their slot in the stored list.
    for (auto& c : m_childs)
        if (c) out.push_back(c.Get());
    return out;
}

void ZovObjectParenting::Loop(const Action& action) {
    // A child appended by the action is visited in the same loop.
    for (size_t i = 0; i < m_childs.size(); ++i)
        if (ZovObject* c = m_childs[i].Get()) action(c);
}

void ZovObjectParenting::TraverseChilds(const Action& action) { Traverse(m_owner.Get(), action); }

void ZovObjectParenting::Traverse(ZovObject* obj, const Action& action) {
    if (!obj) return;
    // A copy: the action may re-parent objects.
    const std::vector<ZovObject*> childs = obj->Parenting().Childs();
    // References instead of raw pointers let the loop notice a child that an earlier action
    // destroyed.
    const std::vector<platform::Ref<ZovObject>> refs(childs.begin(), childs.end());
    for (auto& c : refs) {
        if (!c) continue;
        // The action comes before the descent, so children it gives to this object are visited
        // too. With A holding B and C, and B holding D, the order is B, D, C. The tree must stay
        // free of loops, as the recursion ends at objects without children.
        action(c.Get());
        Traverse(c.Get(), action);
    }
}
