#pragma once
#include "platform/core/node.h"
#include "platform/core/vector2.h"

class ZovObject;

// The play object's root node in the 2D vocabulary of the transform extensions.
class ZovObjectTransform {
public:
    ZovObjectTransform(platform::Node* trans, ZovObject* owner);

    platform::Node* Trans() const { return m_trans.Get(); }
    ZovObject* Owner() const;
    platform::Node* GO() const { return Trans(); }

    platform::Node* GetParent() const;
    // Keeps the world pose.
    void SetParent(platform::Node* parent);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    void SetSiblingIndex(int index);
    int GetSiblingIndex() const;

    platform::Vector2 Pos() const;
    float X() const;
    float Y() const;
    float Z() const;
    void SetPos(float x, float y);
    void SetX(float x);
    void SetY(float y);
    void SetZ(float z);
    platform::Vector2 LocalPos() const;
    void SetLocalPos(float x, float y);
    void SetLocalX(float x);
    void SetLocalY(float y);
    // World (lossy) scale.
    platform::Vector2 Scale() const;
    platform::Vector2 LocalScale() const;
    void SetLocalScale(float x, float y);
    // Folded into (-180, 180].
    float LocalRotation() const;
    void SetRotation(float degrees);
    void SetLocalRotation(float degrees);

    // The base scale drag scaling works from.
    platform::Vector2 DefaultScale{1, 1};

private:
    platform::Ref<platform::Node> m_trans;
    platform::Ref<ZovObject> m_owner;
};
