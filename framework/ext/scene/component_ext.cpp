/*
 * Identifies components by the node they sit on, reads node positions and walks up the parent
 * chain.
 */
#include "framework/ext/scene/component_ext.h"

// Two different components on one node count as the same; null never matches, not even another
// null.
bool ComponentExt::Same(const Component* c, const Component* other) {
    if (!c || !other) return false;
    return SceneNodeExt::Same(c->node(), other->node());
}

platform::Vector3 ComponentExt::WorldPos(const Component* c) { return c->node()->position(); }

platform::Vector3 ComponentExt::LocalPos(const Component* c) { return c->node()->localPosition(); }

void ComponentExt::IterateParent(const Node* t, const std::function<bool(Node*)>& shouldRecursive) {
    if (!t) return;
    for (Node* n = t->parent(); n; n = n->parent())
        if (!shouldRecursive(n)) return;
}
