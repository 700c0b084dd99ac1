#pragma once
#include <box2d/b2_dynamic_tree.h>

#include <cstdint>
#include <vector>

#include "platform/core/app.h"
#include "platform/core/vector2.h"
#include "platform/physics/contact_filter_2d.h"
#include "platform/physics/raycast_hit_2d.h"

namespace platform {

class Collider2D;
class ColliderShape;
class Node;

// The app's 2D collision world: every live, enabled collider, kept in Box2D's dynamic AABB tree
// with its world shapes, answering queries with Box2D's exact overlap, distance and ray routines.
// There is no body, no motion and no b2World: a b2World only makes contacts where a dynamic body
// takes part, lets bodies sleep, and would run a solver nobody needs.
//
// Once per frame, in the Physics phase before Start and Update, Step() re-syncs moved shapes and
// finds the trigger pairs: two live colliders on different nodes, at least one a trigger, on
// layers the ProjectSettings matrix lets collide, whose shapes overlap (touching counts). Each
// pair's new, continuing or ended overlap goes as OnTriggerEnter2D / Stay2D / Exit2D to every
// behaviour on each collider's node, disabled ones included, with the other collider. A pair ends
// (Exit) when the overlap stops or either side is disabled, deactivated or destroyed; for a side
// that no longer exists `other` is null. Exits go first, then enters and stays, each in pair order
// (older collider first). Changes made inside a callback count from the next step.
class PhysicsWorld : public App::ServiceBase {
public:
    explicit PhysicsWorld(App& app);
    ~PhysicsWorld() override;

    // The app's world, created (and hooked into the frame) on first use.
    static PhysicsWorld& Of(App& app);
    // The current app's world; null without an app.
    static PhysicsWorld* Current();

    void Register(Collider2D* collider);
    void Unregister(Collider2D* collider);
    const std::vector<Collider2D*>& colliders() const { return colliders_; }

    // Brings every changed shape up to date. Every query does it first.
    void Sync();
    // The trigger step (the Physics hook).
    void Step();
    // Overlapping trigger pairs after the last step.
    size_t contactCount() const { return contacts_.size(); }

    // Queries. Overlap results come in depth order (world z ascending), then creation order;
    // cast hits nearest first, ties in creation order.
    std::vector<Collider2D*> OverlapPoint(Vector2 point, const ContactFilter2D& filter);
    std::vector<Collider2D*> OverlapShape(const ColliderShape& shape, const ContactFilter2D& filter,
                                          const Collider2D* exclude = nullptr);
    std::vector<Collider2D*> OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter);
    // `direction` need not be unit length; distances are along the normalised direction.
    std::vector<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction, float distance, const ContactFilter2D& filter);
    // Casts `shape` (placed at its start) along `direction`. Shapes it already overlaps come
    // first, at distance 0.
    std::vector<RaycastHit2D> Cast(const ColliderShape& shape, Vector2 direction, float distance,
                                   const ContactFilter2D& filter);

private:
    struct Contact {
        Ref<Collider2D> a, b;  // a is the older collider
        Ref<Node> nodeA, nodeB;
        uint64_t idA = 0, idB = 0;
    };
    enum class Message { Enter, Stay, Exit };

    template <class F>
    void QueryTree(const b2AABB& box, F&& visit) const;
    static bool ShapesOverlap(const Collider2D& a, const Collider2D& b);
    float Reach(Vector2 origin) const;
    void EndPairsOf(uint64_t colliderId);
    void Deliver(Message m, const Contact& c);
    static void Send(Message m, Node* target, const Ref<Collider2D>& other);
    static void SortByDepth(std::vector<Collider2D*>& list);
    static void SortByDistance(std::vector<RaycastHit2D>& hits);

    App& app_;
    uint64_t hookId_ = 0;
    b2DynamicTree tree_;
    std::vector<Collider2D*> colliders_;
    b2AABB extent_{};  // union of all live shapes
    bool extentDirty_ = true;
    std::vector<Contact> contacts_;      // overlapping at the last step, sorted by (idA, idB)
    std::vector<Contact> pendingExits_;  // pairs ended by a collider leaving between steps
    bool delivering_ = false;
    std::vector<uint64_t> leftDuringDelivery_;
};

}  // namespace platform
