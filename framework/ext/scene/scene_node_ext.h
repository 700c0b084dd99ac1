/*
 * Offers node operations that tolerate a null object, with templates here for the ones that depend
 * on a component type. Clone builds on CloneNode and then looks up the requested component on the
 * copy. Searches either return a list or hand each hit to a callback. The class holds no state, so
 * the scene tree is the only thing its calls change.
 */
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/data/instantiate.h"

// Scene-object helpers: cloning, creating, destroying children, walking children, layers.
class SceneNodeExt {
public:
    using Node = platform::Node;

    // A copy under `parent` with its local placement unchanged, named `name` unless empty.
    template <class T>
    static T* Clone(const Node* object, Node* parent, const std::string& name) {
        Node* copy = CloneNode(object, parent, name);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    // Gives null for a null object. An empty name leaves the copy with whatever name instantiation
    // gave it.
    static Node* CloneNode(const Node* object, Node* parent, const std::string& name);
    static Node* CreateSceneNode(const std::string& name, Node* parent);

    // Removes just the one T that GetComponent returns, so further components of that type stay.
    // Does nothing when the object is null or has no T.
    template <class T>
    static void DestroyComponent(Node* object) {
        if (auto* c = object ? object->GetComponent<T>() : nullptr) platform::Object::Destroy(c);
    }
    // Immediately, from the last child to the first.
    static void DestroyChildren(Node* object);

    template <class T>
    static bool HasComponent(const Node* object) {
        return object && object->GetComponent<T>() != nullptr;
    }
    // The argument true makes the search include inactive objects, so a hidden child counts as
    // well.
    template <class T>
    static bool HasComponentInChildren(const Node* object) {
        return object && object->GetComponentInChildren<T>(true) != nullptr;
    }
    // Nearer generations first; inactive objects included.
    template <class T>
    static std::vector<T*> GetComponentsInChildrenBreadthFirst(const Node* object) {
        std::vector<T*> out;
        if (!object) return out;
        // The queue starts with the object itself, so its own components come first. Children join
        // at the back: for A with children B and C, and D under B, the order is A, B, C, D.
        std::deque<const Node*> queue{object};
        while (!queue.empty()) {
            const Node* n = queue.front();
            queue.pop_front();
            for (auto* c : n->GetComponents<T>()) out.push_back(c);
            for (auto& ch : n->children()) queue.push_back(ch.Get());
        }
        return out;
    }
    template <class T>
    static std::vector<T*> GetComponentsInChildrenWithCallback(const Node* object, bool includeInactive,
                                                               const std::function<void(T*)>& eachComponent) {
        std::vector<T*> out;
        if (!object) return out;
        // The full list is collected before the first callback runs, so the callback does not
        // influence which components are gathered.
        out = object->GetComponentsInChildren<T>(includeInactive);
        if (eachComponent)
            for (auto* c : out) eachComponent(c);
        return out;
    }
    // Runs the callback at once or not at all; activeInHierarchy must hold, and nothing is queued
    // for a later activation.
    static void ExecOnActive(const Node* object, const std::function<void()>& callback);
    // The predicate sees every child of every object walked into; true enters that child.
    static void IterateChildren(Node* object, const std::function<bool(Node*)>& shouldRecursive);
    static void IterateSelfAndChildren(Node* object, const std::function<bool(Node*)>& shouldRecursive);
    // With includeChildren the layer reaches the whole subtree at any depth, not only the direct
    // children.
    static void SetLayer(Node* object, int layer, bool includeChildren);
    static bool Same(const Node* object, const Node* other);
};
