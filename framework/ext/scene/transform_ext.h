#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/node.h"

// The 2D vocabulary for placing scene objects: x and y with z left alone, one rotation angle in
// degrees about z read back within (-180, 180], transform scale setters writing z = 1.
// A transform is a platform::Node; setters return it for chaining.
class TransformExt {
public:
    using Node = platform::Node;
    using Vector2 = platform::Vector2;
    using Vector3 = platform::Vector3;

    static Vector2 Pos(const Node* t);
    static Vector3 Pos3(const Node* t);
    static Vector2 LocalPos(const Node* t);
    static float X(const Node* t);
    static float Y(const Node* t);
    static float Z(const Node* t);

    static Node* SetPos(Node* t, Vector2 pos);
    static Node* SetPos(Node* t, float x, float y);
    static Node* SetPos(Node* t, const Vector3& pos);
    static Node* SetPos(Node* t, const Node* other);
    static void SetPos(Node* t, std::span<const float> pos);
    static Node* SetLocalPos(Node* t, Vector2 pos);
    static Node* SetLocalPos(Node* t, float x, float y);
    static void SetLocalPos(Node* t, const Vector3& pos);
    static void SetLocalPos(Node* t, std::span<const float> pos);
    static Node* SetX(Node* t, float x);
    static Node* SetY(Node* t, float y);
    static void SetZ(Node* t, float z);
    static Node* AddX(Node* t, float dx);
    static Node* AddY(Node* t, float dy);
    static Node* AddZ(Node* t, float dz);
    static Node* SetLocalX(Node* t, float x);
    static Node* SetLocalY(Node* t, float y);

    // Local z angle folded into (-180, 180].
    static float LocalRotation(const Node* t);
    static Node* SetLocalRotation(Node* t, float angle);
    static Node* AddRotation(Node* t, float delta);
    static void SetRotation(Node* t, float angle);
    static void SetRotation(Node* t, const Vector3& eulerAngles);
    static Vector2 GetScale(const Node* t);
    // x and y replaced, z kept.
    static Node* Scale(Node* t, Vector2 scale);
    static Node* Scale(Node* t, float scale);
    // (x, y, 1).
    static void SetScale(Node* t, Vector2 scale);
    static void SetScale(Node* t, float x, float y);
    static void SetScale(Node* t, std::span<const float> scale);
    // Keeps the world pose; with keepOriginalRotation the local rotation is then reset.
    static void SetParent(Node* t, Node* parent, bool keepOriginalRotation);

    template <class T>
    static T* GetComponentThroughParent(const Node* t, bool includeSelf) {
        for (const Node* n = t; n; n = n->parent()) {
            if (n == t && !includeSelf) continue;
            if (auto* c = n->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    // Nearest first, one per object; empty when none.
    template <class T>
    static std::vector<T*> GetComponentsThroughParent(const Node* t) {
        std::vector<T*> out;
        for (const Node* n = t; n; n = n->parent())
            if (auto* c = n->GetComponent<T>()) out.push_back(c);
        return out;
    }
    // The T of each direct child that has one, in child order; empty when none.
    template <class T>
    static std::vector<T*> GetComponentInDirectChildren(const Node* t) {
        std::vector<T*> out;
        if (!t) return out;
        for (auto& ch : t->children())
            if (auto* c = ch->GetComponent<T>()) out.push_back(c);
        return out;
    }
    static std::vector<Node*> FindContains(const Node* t, std::string_view name);
    // Depth first, pre-order, ignoring letter case; an empty search gives the first child.
    static Node* FindChildByNameContaining(const Node* parent, std::string_view search);
};
