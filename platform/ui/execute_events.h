#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/ui/pointer_event_data.h"

namespace platform {

// Delivers pointer events to the handler components of a node. Only enabled components on nodes
// active in the hierarchy receive anything; the handlers are collected before the first call, so
// a handler may add, remove or destroy components safely.
class ExecuteEvents {
public:
    template <class H>
    static bool CanHandle(const Node* node) {
        if (!node || !node->activeInHierarchy() || node->IsDestroyRequested()) return false;
        for (auto& c : node->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
        return false;
    }

    // Calls `method` on every handler of the node; true when there was one.
    template <class H>
    static bool Execute(Node* node, PointerEventData& data, void (H::*method)(PointerEventData&)) {
        if (!node || !node->activeInHierarchy()) return false;
        std::vector<Ref<Component>> handlers;
        for (auto& c : node->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) handlers.emplace_back(c.get());
        for (auto& r : handlers) {
            Component* c = r.Get();
            if (!c || !c->isActiveAndEnabled()) continue;
            (dynamic_cast<H*>(c)->*method)(data);
        }
        return !handlers.empty();
    }

    // The nearest node from `node` up that handles H.
    template <class H>
    static Node* GetEventHandler(Node* node) {
        for (Node* n = node; n; n = n->parent())
            if (CanHandle<H>(n)) return n;
        return nullptr;
    }

    // Bubbles: runs the event on the nearest node that handles it, and returns that node.
    template <class H>
    static Node* ExecuteHierarchy(Node* node, PointerEventData& data, void (H::*method)(PointerEventData&)) {
        Node* target = GetEventHandler<H>(node);
        if (target) Execute<H>(target, data, method);
        return target;
    }
};

}  // namespace platform
