/*
 * Implements the node helpers that need no component type: copying, creating, destroying, walking
 * and comparing. The walks are depth first and recursive, with the caller's predicate deciding
 * which branches are entered. A null node ends most calls quietly.
 */
#include "framework/ext/scene/scene_node_ext.h"

using platform::Node;

Node* SceneNodeExt::CloneNode(const Node* object, Node* parent, const std::string& name) {
    if (!object) return nullptr;
    Node* copy = platform::Instantiate(object, parent);
    if (copy && !name.empty()) copy->SetName(name);
    return copy;
}

Node* SceneNodeExt::CreateSceneNode(const std::string& name, Node* parent) { return Node::Create(name, parent); }

void SceneNodeExt::DestroyChildren(Node* object) {
    if (!object) return;
    // Immediate destruction shrinks the child list, so counting down keeps the remaining indexes
    // valid; counting up would skip every second child.
    for (int i = object->childCount() - 1; i >= 0; --i) platform::Object::DestroyImmediate(object->GetChild(i));
}

void SceneNodeExt::ExecOnActive(const Node* object, const std::function<void()>& callback) {
    if (object && object->activeInHierarchy() && callback) callback();
}

void SceneNodeExt::IterateChildren(Node* object, const std::function<bool(Node*)>& shouldRecursive) {
    if (!object) return;
    // childCount is read again on each pass, so children the predicate appends to this object are
    // visited too.
    for (int i = 0; i < object->childCount(); ++i) {
        Node* child = object->GetChild(i);
        if (shouldRecursive(child)) IterateChildren(child, shouldRecursive);
    }
}

void SceneNodeExt::IterateSelfAndChildren(Node* object, const std::function<bool(Node*)>& shouldRecursive) {
    if (!object) return;
    // The answer for the object itself is ignored: its children are walked even when the predicate
    // returns false here.
    shouldRecursive(object);
    IterateChildren(object, shouldRecursive);
}

void SceneNodeExt::SetLayer(Node* object, int layer, bool includeChildren) {
    if (!object) return;
    object->SetLayer(layer);
    if (!includeChildren) return;
    for (auto& ch : object->children()) SetLayer(ch.Get(), layer, true);
}

// Compares instance IDs rather than names or contents, so a copy is never the same as its source.
bool SceneNodeExt::Same(const Node* object, const Node* other) {
    if (!object || !other) return false;
    return object->GetInstanceID() == other->GetInstanceID();
}
