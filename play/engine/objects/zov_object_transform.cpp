/*
 * Forwards position, scale, rotation, parent and sibling order to the object's root node. Each
 * call fetches the node anew through Trans(), so a missing node is handled on the spot: setters
 * then do nothing and getters return a neutral value. Nothing read from the node is cached here,
 * so changes made to it elsewhere show up in the next read.
 */
#include "play/engine/objects/zov_object_transform.h"

#include "framework/ext/scene/transform_ext.h"
#include "play/engine/objects/zov_object.h"

using platform::Node;
using platform::Vector2;

ZovObjectTransform::ZovObjectTransform(Node* trans, ZovObject* owner) : m_trans(trans), m_owner(owner) {}

ZovObject* ZovObjectTransform::Owner() const { return m_owner.Get(); }

// Null means either that the node is gone or that it has no parent.
Node* ZovObjectTransform::GetParent() const {
    Node* t = Trans();
    return t ? t->parent() : nullptr;
}
// The parent is passed on unchecked, so a null one reaches the node too.
void ZovObjectTransform::SetParent(Node* parent) {
    if (Node* t = Trans()) t->SetParent(parent, true);
}
void ZovObjectTransform::SetAsFirstSibling() {
    if (Node* t = Trans()) t->SetAsFirstSibling();
}
void ZovObjectTransform::SetAsLastSibling() {
    if (Node* t = Trans()) t->SetAsLastSibling();
}
void ZovObjectTransform::SetSiblingIndex(int index) {
    if (Node* t = Trans()) t->SetSiblingIndex(index);
}
// 0 is also the index of a first child, so it does not prove that the node exists.
int ZovObjectTransform::GetSiblingIndex() const {
    Node* t = Trans();
    return t ? t->GetSiblingIndex() : 0;
}

Vector2 ZovObjectTransform::Pos() const { return Trans() ? TransformExt::Pos(Trans()) : Vector2{0, 0}; }
// X and Y read the whole position through Pos() and so share its fallback of 0.
float ZovObjectTransform::X() const { return Pos().x; }
float ZovObjectTransform::Y() const { return Pos().y; }
float ZovObjectTransform::Z() const { return Trans() ? TransformExt::Z(Trans()) : 0.0f; }
void ZovObjectTransform::SetPos(float x, float y) {
    if (Node* t = Trans()) TransformExt::SetPos(t, x, y);
}
void ZovObjectTransform::SetX(float x) {
    if (Node* t = Trans()) TransformExt::SetX(t, x);
}
void ZovObjectTransform::SetY(float y) {
    if (Node* t = Trans()) TransformExt::SetY(t, y);
}
void ZovObjectTransform::SetZ(float z) {
    if (Node* t = Trans()) TransformExt::SetZ(t, z);
}
Vector2 ZovObjectTransform::LocalPos() const { return Trans() ? TransformExt::LocalPos(Trans()) : Vector2{0, 0}; }
void ZovObjectTransform::SetLocalPos(float x, float y) {
    if (Node* t = Trans()) TransformExt::SetLocalPos(t, x, y);
}
void ZovObjectTransform::SetLocalX(float x) {
    if (Node* t = Trans()) TransformExt::SetLocalX(t, x);
}
void ZovObjectTransform::SetLocalY(float y) {
    if (Node* t = Trans()) TransformExt::SetLocalY(t, y);
}
// Read from the node itself, with z dropped. LocalScale leaves out the scaling of the parents, so
// under a parent scaled by 2 a local scale of 1 reads as 2 here.
Vector2 ZovObjectTransform::Scale() const {
    Node* t = Trans();
    if (!t) return {1, 1};
    const auto s = t->lossyScale();
    return {s.x, s.y};
}
// The fallback is 1 and not 0, so a caller that multiplies or divides by it gets its own value
// back.
Vector2 ZovObjectTransform::LocalScale() const { return Trans() ? TransformExt::GetScale(Trans()) : Vector2{1, 1}; }
void ZovObjectTransform::SetLocalScale(float x, float y) {
    if (Node* t = Trans()) TransformExt::SetScale(t, x, y);
}
float ZovObjectTransform::LocalRotation() const { return Trans() ? TransformExt::LocalRotation(Trans()) : 0.0f; }
void ZovObjectTransform::SetRotation(float degrees) {
    if (Node* t = Trans()) TransformExt::SetRotation(t, degrees);
}
void ZovObjectTransform::SetLocalRotation(float degrees) {
    if (Node* t = Trans()) TransformExt::SetLocalRotation(t, degrees);
}
