/*
 * Reads and writes node placement in 2D terms, mostly by fetching the current vector, replacing
 * some axes and writing it back. Overloads taking floats or spans narrow down to the Vector2
 * versions, and the Add functions combine a getter with its setter. Position functions without
 * Local in their name work in world space, and the scale functions use the local scale. The
 * placement functions need a valid node, whereas the name searches accept null and compare
 * lower-cased text.
 */
#include "framework/ext/scene/transform_ext.h"

#include <cmath>
#include <string>

using platform::Node;
using platform::Quaternion;
using platform::Vector2;
using platform::Vector3;

namespace {
// Folds only the ASCII letters A to Z; other bytes, such as those of accented UTF-8 letters, pass
// unchanged and so must match exactly.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Expects lowered to be lower case already, because only the node names are folded here. A child
// is tested before its own descendants, and its whole branch before the next sibling, so a deep
// match under the first child wins over a direct match on the second.
Node* FindContaining(const Node* parent, const std::string& lowered) {
    for (auto& ch : parent->children()) {
        if (Lower(ch->name()).find(lowered) != std::string::npos) return ch.Get();
        if (Node* deeper = FindContaining(ch.Get(), lowered)) return deeper;
    }
    return nullptr;
}
}  // namespace

Vector2 TransformExt::Pos(const Node* t) {
    Vector3 p = t->position();
    return {p.x, p.y};
}
Vector3 TransformExt::Pos3(const Node* t) { return t->position(); }
Vector2 TransformExt::LocalPos(const Node* t) { return {t->localPosition().x, t->localPosition().y}; }
float TransformExt::X(const Node* t) { return t->position().x; }
float TransformExt::Y(const Node* t) { return t->position().y; }
float TransformExt::Z(const Node* t) { return t->position().z; }

// Writes the current world z back, so moving in 2D does not change the node's depth.
Node* TransformExt::SetPos(Node* t, Vector2 pos) {
    t->SetPosition(Vector3{pos.x, pos.y, t->position().z});
    return t;
}
Node* TransformExt::SetPos(Node* t, float x, float y) { return SetPos(t, Vector2{x, y}); }
Node* TransformExt::SetPos(Node* t, const Vector3& pos) {
    t->SetPosition(pos);
    return t;
}
// Copies all three world coordinates, z included, unlike the Vector2 overload.
Node* TransformExt::SetPos(Node* t, const Node* other) {
    t->SetPosition(other->position());
    return t;
}
void TransformExt::SetPos(Node* t, std::span<const float> pos) {
    // Fewer than two values leave the node where it is; values after the second are ignored.
    if (pos.size() < 2) return;
    SetPos(t, Vector2{pos[0], pos[1]});
}

Node* TransformExt::SetLocalPos(Node* t, Vector2 pos) {
    t->SetLocalPosition(Vector3{pos.x, pos.y, t->localPosition().z});
    return t;
}
Node* TransformExt::SetLocalPos(Node* t, float x, float y) { return SetLocalPos(t, Vector2{x, y}); }
void TransformExt::SetLocalPos(Node* t, const Vector3& pos) { t->SetLocalPosition(pos); }
void TransformExt::SetLocalPos(Node* t, std::span<const float> pos) {
    if (pos.size() < 2) return;
    SetLocalPos(t, Vector2{pos[0], pos[1]});
}

// The whole world position is read, changed on one axis and written back. With a rotated parent
// this can alter several local coordinates.
Node* TransformExt::SetX(Node* t, float x) {
    Vector3 p = t->position();
    p.x = x;
    t->SetPosition(p);
    return t;
}
Node* TransformExt::SetY(Node* t, float y) {
    Vector3 p = t->position();
    p.y = y;
    t->SetPosition(p);
    return t;
}
void TransformExt::SetZ(Node* t, float z) {
    Vector3 p = t->position();
    p.z = z;
    t->SetPosition(p);
}
Node* TransformExt::AddX(Node* t, float dx) { return SetX(t, X(t) + dx); }
Node* TransformExt::AddY(Node* t, float dy) { return SetY(t, Y(t) + dy); }
Node* TransformExt::AddZ(Node* t, float dz) {
    SetZ(t, Z(t) + dz);
    return t;
}
Node* TransformExt::SetLocalX(Node* t, float x) {
    Vector3 p = t->localPosition();
    p.x = x;
    t->SetLocalPosition(p);
    return t;
}
Node* TransformExt::SetLocalY(Node* t, float y) {
    Vector3 p = t->localPosition();
    p.y = y;
    t->SetLocalPosition(p);
    return t;
}

// Angles above 180 become negative turns: 270 gives -90, while 180 stays 180.
float TransformExt::LocalRotation(const Node* t) {
    float z = std::fmod(t->localEulerAngles().z, 360.0f);
    return z > 180.0f ? z - 360.0f : z;
}
// Builds the rotation from the z angle alone, so any local tilt about x or y is set to zero.
Node* TransformExt::SetLocalRotation(Node* t, float angle) {
    t->SetLocalRotation(Quaternion::Euler(0, 0, angle));
    return t;
}
// Works on the folded angle: a node reading 270 counts as -90, and a delta of 30 writes -60. Being
// built on SetLocalRotation, it also clears tilt about x and y.
Node* TransformExt::AddRotation(Node* t, float delta) { return SetLocalRotation(t, LocalRotation(t) + delta); }
void TransformExt::SetRotation(Node* t, float angle) { t->SetRotation(Quaternion::Euler(0, 0, angle)); }
void TransformExt::SetRotation(Node* t, const Vector3& eulerAngles) { t->SetRotation(Quaternion::Euler(eulerAngles)); }

Vector2 TransformExt::GetScale(const Node* t) { return {t->localScale().x, t->localScale().y}; }
Node* TransformExt::Scale(Node* t, Vector2 scale) {
    t->SetLocalScale(Vector3{scale.x, scale.y, t->localScale().z});
    return t;
}
Node* TransformExt::Scale(Node* t, float scale) { return Scale(t, Vector2{scale, scale}); }
// Differs from Scale in its z: this one forces 1, while Scale keeps the present value.
void TransformExt::SetScale(Node* t, Vector2 scale) { t->SetLocalScale(Vector3{scale.x, scale.y, 1}); }
void TransformExt::SetScale(Node* t, float x, float y) { SetScale(t, Vector2{x, y}); }
void TransformExt::SetScale(Node* t, std::span<const float> scale) {
    if (scale.size() < 2) return;
    SetScale(t, Vector2{scale[0], scale[1]});
}

void TransformExt::SetParent(Node* t, Node* parent, bool keepOriginalRotation) {
    t->SetParent(parent, true);
    // Must follow the reparenting, which sets a new local rotation to hold the world pose.
    // Resetting afterwards aligns the node with its new parent, so its world rotation may change
    // despite the parameter's name.
    if (keepOriginalRotation) t->SetLocalRotation(Quaternion::identity());
}

// Looks at direct children only and returns all matches in child order. An empty name is found in
// every string, so it returns every child.
std::vector<Node*> TransformExt::FindContains(const Node* t, std::string_view name) {
    std::vector<Node*> out;
    if (!t) return out;
    std::string lowered = Lower(name);
    for (auto& ch : t->children())
        if (Lower(ch->name()).find(lowered) != std::string::npos) out.push_back(ch.Get());
    return out;
}

// Folds the search text once here, so the recursion does not repeat that work for each node.
Node* TransformExt::FindChildByNameContaining(const Node* parent, std::string_view search) {
    if (!parent) return nullptr;
    return FindContaining(parent, Lower(search));
}
