/*
 * Works on components through the nodes that carry them: copies and new objects are made as nodes,
 * and the wanted component is then fetched from or added to the result. Copying by component and
 * creating empty objects go through SceneNodeExt, while CloneToParent and CreateFromResource
 * instantiate directly. No state is kept here, so results live only in the scene and in the
 * caller's lists. Most helpers answer a null input with null or an empty result, but the position
 * readers need a real component.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "framework/ext/scene/scene_node_ext.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/data/instantiate.h"
#include "platform/data/template.h"
#include "platform/resources/resources.h"

// Component helpers: cloning, creating from a stored template, replacing, visibility, ancestors.
class ComponentExt {
public:
    using Node = platform::Node;
    using Component = platform::Component;

    // T is looked up on the copy and need not be the type of c; a copy without a T gives null.
    template <class T>
    static T* Clone(const Component* c, Node* parent, const std::string& name) {
        return c ? SceneNodeExt::Clone<T>(c->node(), parent, name) : nullptr;
    }
    // `count` clones of the first element's object under its parent; an empty list does nothing.
    template <class T>
    static void CloneToParent(std::vector<T*>& l, int count, const std::function<void(T*)>& onClone) {
        if (l.empty() || !l.front()) return;
        // Taken once before the loop, so each copy is made from the original object and not from
        // an earlier copy.
        Node* source = l.front()->node();
        for (int i = 0; i < count; ++i) {
            Node* copy = platform::Instantiate(source, source->parent());
            T* t = copy ? copy->GetComponent<T>() : nullptr;
            // The list grows by count, so 1 element and a count of 3 end as 4. A copy without a T
            // is still added as null, and onClone receives that null too.
            l.push_back(t);
            if (onClone) onClone(t);
        }
    }
    template <class T>
    static T* CreateComponent(Node* parent, const std::string& objName) {
        Node* n = SceneNodeExt::CreateSceneNode(objName, parent);
        return n ? n->AddComponent<T>() : nullptr;
    }
    template <class T>
    static T* CreateFromResource(const std::string& resourcePath, Node* parent, const std::string& name) {
        auto t = platform::Resources::Load<platform::Template>(resourcePath);
        if (!t) {
            platform::Log::Error("CreateFromResource: no template at ", resourcePath);
            return nullptr;
        }
        // The template is loaded first and only its copy is renamed, so the shared resource keeps
        // its own name.
        Node* copy = platform::Instantiate(*t, parent);
        if (!copy) return nullptr;
        if (!name.empty()) copy->SetName(name);
        return copy->GetComponent<T>();
    }
    template <class T>
    static T* ReplaceWith(Component* component) {
        if (!component) return nullptr;
        // The node has to be fetched before Destroy, since the component is not to be used after
        // that call.
        Node* n = component->node();
        platform::Object::Destroy(component);
        return n->AddComponent<T>();
    }
    // Appends to what the list already holds. onEachComponent runs before the element is added and
    // must not be empty, because calling an empty std::function throws.
    template <class T>
    static void AddComponentsInChildren(std::vector<T*>& list, const Node* parent,
                                        const std::function<void(T*)>& onEachComponent, bool includeInactive) {
        if (!parent) return;
        for (auto* item : parent->GetComponentsInChildren<T>(includeInactive)) {
            onEachComponent(item);
            list.push_back(item);
        }
    }
    // The filter compares nodes, so every T on obj's own node is left out, not just obj itself.
    template <class T>
    static std::vector<T*> GetComponentsWithoutSelf(const Component* obj, bool includeInactive) {
        std::vector<T*> out;
        if (!obj) return out;
        for (auto* c : obj->node()->GetComponentsInChildren<T>(includeInactive))
            if (c->node() != obj->node()) out.push_back(c);
        return out;
    }
    // Switches the whole node on or off, which affects its other components as well. Returns c,
    // null included, so calls can be chained.
    template <class T>
    static T* SetVisible(T* c, bool flag) {
        if (c) c->node()->SetActive(flag);
        return c;
    }
    static bool Same(const Component* c, const Component* other);
    static platform::Vector3 WorldPos(const Component* c);
    static platform::Vector3 LocalPos(const Component* c);
    // Ancestors of t (never t itself), nearest first, until the predicate answers false.
    static void IterateParent(const Node* t, const std::function<bool(Node*)>& shouldRecursive);
};
