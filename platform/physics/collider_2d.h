#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/bounds.h"
#include "platform/core/component.h"
#include "platform/core/vector2.h"
#include "platform/physics/collider_shape.h"

namespace platform {

class PhysicsWorld;
struct TriggerReceivers;

// Base of the 2D colliders. A collider exists for queries and trigger events while it is enabled
// on a node that is active in hierarchy (it joins the app's PhysicsWorld in OnEnable and leaves
// in OnDisable). Its layer is its node's layer. Shapes follow the node: whatever reads the
// collider's geometry first re-syncs it when the node's transform or the collider's own settings
// changed, so bounds and queries are right immediately after a write. While registered it
// watches its node, so the world hears of every move and re-syncs only what changed.
class Collider2D : public Component, private Node::Watcher {
public:
    ~Collider2D() override;

    // Local offset of the shape from the node, in the node's (scaled) space.
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    int layer() const { return node() ? node()->layer() : 0; }

    // The axis-aligned world box of the shape (z: the node's world z, no depth). Computed from
    // the current shape and transform whether or not the collider is enabled.
    Bounds bounds() const;
    // The world z of the node: the collider's depth for filters and the screen-point ray.
    float depth() const;
    // False while disabled or inactive, as for every query.
    bool OverlapPoint(Vector2 worldPoint) const;
    // The convex world-space parts; empty when the shape covers no area (a zero scale).
    const std::vector<ColliderShape>& worldShapes() const;
    int shapeCount() const { return static_cast<int>(worldShapes().size()); }
    // Registered with a physics world: enabled and on a node active in hierarchy.
    bool isActive() const { return world_ != nullptr; }

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    // The collider's shape in node-local space, offset applied.
    struct LocalGeometry {
        std::vector<std::vector<Vector2>> polygons;  // convex, counter-clockwise, at most 8 vertices
        bool circle = false;
        Vector2 center;
        float radius = 0;
    };

protected:
    virtual void BuildLocalGeometry(LocalGeometry& out) const = 0;
    // Size, radius, points or offset changed: rebuild the local shape at the next read.
    void MarkShapeChanged();

private:
    friend class PhysicsWorld;
    // Brings the world shapes up to date; true when they changed.
    bool Refresh() const;
    void OnTransformStale(Node& node) override;
    void OnLayerChanged(Node& node) override;

    Vector2 offset_;
    bool isTrigger_ = false;

    uint64_t shapeVersion_ = 1;
    mutable uint64_t localVersion_ = 0;
    mutable LocalGeometry local_;
    mutable uint64_t syncedShapeVersion_ = 0;
    mutable uint64_t syncedNodeVersion_ = 0;
    mutable std::vector<ColliderShape> shapes_;
    mutable Bounds bounds_;
    mutable b2AABB aabb_{};
    // Set when the shapes moved since the world last placed this collider in its tree.
    mutable bool proxyStale_ = true;
    // Set by the node watch: the node moved since the shapes were last built.
    mutable bool nodeMoved_ = false;

    // Owned by the world while registered.
    PhysicsWorld* world_ = nullptr;
    size_t worldIndex_ = 0;
    int proxyId_ = -1;
    // Places in the world's queues of colliders to re-sync and to re-pair; -1 when not queued.
    int syncSlot_ = -1;
    int pairSlot_ = -1;
    // The behaviours of this collider's node that hear its trigger events, made on first
    // registration; pairs share it so they can still reach the node after the collider is gone.
    std::shared_ptr<TriggerReceivers> receivers_;
};

}  // namespace platform
