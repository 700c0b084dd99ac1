/*
 * Keeps three listener maps, one per drag interface, filled through RetainComponent and read by
 * the two drag notifications. A component has to be retained before a drag starts to hear of that
 * start.
 */
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/i_component_controller.h"
#include "play/engine/input/i_end_drag_listener.h"
#include "play/engine/input/i_other_start_drag_listener.h"
#include "play/engine/input/i_start_drag_listener.h"

class ZovObject;

// Tells components that their object, or another object, started or stopped being dragged.
class ZovDraggableListenerController : public IComponentController {
public:
    void RetainComponent(IComponent* comp) override;
    void AfterRetainedComponent(IComponent*) override {}
    void UpdateController(float) override {}
    void OnStartGame() override {}
    void OnExitGame() override {}

    void OnObjectStartDrag(ZovObject* draggedObj);
    void OnObjectStopDrag(ZovObject* draggedObj);

private:
    // Lists per object, objects in insertion order.
    template <class L>
    struct ListenerMap {
        // The hash map has no stable order, so this vector fixes the sequence in which other
        // objects are told.
        std::vector<platform::Ref<ZovObject>> order;
        // Keyed by the owner's instance id; each list keeps registration order.
        std::unordered_map<uint64_t, std::vector<platform::Ref<L>>> lists;
        // Defined in the .cpp, so only code there can instantiate it.
        void Add(ZovObject* owner, L* listener);
        std::vector<platform::Ref<L>> Of(ZovObject* owner) const;
    };

    ListenerMap<IStartDragListener> m_startDragListeners;
    ListenerMap<IEndDragListener> m_endDragListeners;
    ListenerMap<IOtherStartDragListener> m_otherStartDragListeners;
};
