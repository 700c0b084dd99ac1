/*
 * Files a retained component under its owning object, once per drag interface it implements, and
 * calls those lists when a drag starts or stops. A start reaches the dragged object's own
 * listeners first, then those of other objects; a stop reaches only its own. The loops run over
 * copies and test each reference when its turn comes.
 */
#include "play/engine/input/zov_draggable_listener_controller.h"

#include "platform/core/cached_cast.h"
#include "play/engine/components/i_component.h"
#include "play/engine/objects/zov_object.h"

template <class L>
void ZovDraggableListenerController::ListenerMap<L>::Add(ZovObject* owner, L* listener) {
    auto [it, added] = lists.try_emplace(owner->GetInstanceID());
    // An object enters `order` once, at its first listener. Entered again for a second one, its
    // two listeners would get four calls per drag instead of two.
    if (added) order.emplace_back(owner);
    it->second.emplace_back(listener);
}

template <class L>
std::vector<platform::Ref<L>> ZovDraggableListenerController::ListenerMap<L>::Of(ZovObject* owner) const {
    if (!owner) return {};
    // Unlike operator[], find adds no entry for an object without listeners.
    auto it = lists.find(owner->GetInstanceID());
    return it == lists.end() ? std::vector<platform::Ref<L>>{} : it->second;
}

void ZovDraggableListenerController::RetainComponent(IComponent* comp) {
    ZovObject* owner = comp ? comp->Owner() : nullptr;
    if (!owner) return;
    if (auto* l = platform::CachedCast<IStartDragListener>(comp)) m_startDragListeners.Add(owner, l);
    if (auto* l = platform::CachedCast<IEndDragListener>(comp)) m_endDragListeners.Add(owner, l);
    if (auto* l = platform::CachedCast<IOtherStartDragListener>(comp)) m_otherStartDragListeners.Add(owner, l);
}

void ZovDraggableListenerController::OnObjectStartDrag(ZovObject* draggedObj) {
    for (auto& l : m_startDragListeners.Of(draggedObj))
        if (IStartDragListener* s = l.Get()) s->OnStartDrag();
    // Copied so that a component retained during a call cannot invalidate this loop.
    const auto others = m_otherStartDragListeners.order;
    for (auto& o : others) {
        ZovObject* obj = o.Get();
        if (!obj || obj == draggedObj) continue;
        for (auto& l : m_otherStartDragListeners.Of(obj))
            if (IOtherStartDragListener* s = l.Get()) s->OnOtherObjectDrag(draggedObj);
    }
}

void ZovDraggableListenerController::OnObjectStopDrag(ZovObject* draggedObj) {
    for (auto& l : m_endDragListeners.Of(draggedObj))
        if (IEndDragListener* s = l.Get()) s->OnEndDrag();
}
