#pragma once
#include <box2d/b2_dynamic_tree.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/app.h"
#include "platform/core/vector2.h"
#include "platform/physics/contact_filter_2d.h"
#include "platform/physics/raycast_hit_2d.h"

namespace platform {

class Behaviour;
class Collider2D;
class ColliderShape;
class Node;

// The behaviours on one collider's node that hear its trigger events, in component order. Rebuilt
// only when the node's component list changes.
struct TriggerReceivers {
    Ref<Node> node;
    uint64_t componentsVersion = UINT64_MAX;
    std::vector<Ref<Behaviour>> behaviours;
    // No behaviour of the list uses stays: they are not sent. The list was last found current
    // at that components epoch.
    bool staySilent = false;
    uint64_t silentEpoch = 0;
};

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
// (Exit) when the overlap stops or either side is disabled, deactivated or destroyed; the exit's
// `other` Ref then still names a collider that no longer exists, though it reads null. Exits go
// first, then enters and stays, each in pair order (older collider first). Changes made inside a
// callback count from the next step.
//
// The work follows what changed, as a broad phase does: colliders watch their nodes, so moved,
// reshaped and new ones are queued as it happens. A query re-syncs only the queued shapes; the
// step re-pairs only colliders that moved or changed (shape, trigger flag, layer) since the last
// step and keeps the pairs of the others; a change of the layer matrix re-pairs everything.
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
    // A registered collider's shape or node moved: re-sync it before the next query, re-pair it
    // at the next step.
    void QueueMoved(Collider2D* collider);
    // Only its pairs need finding again (its trigger flag changed).
    void QueuePairs(Collider2D* collider);
    void QueueLayerChange(Collider2D* collider);
    const std::vector<Collider2D*>& colliders() const { return colliders_; }

    // Brings every changed shape up to date. Every query does it first.
    void Sync();
    // The trigger step (the Physics hook).
    void Step();
    // Overlapping trigger pairs after the last step, less those of colliders that left since.
    size_t contactCount();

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
        std::shared_ptr<TriggerReceivers> receiversA, receiversB;
        uint64_t idA = 0, idB = 0;
        // Neither side hears stays, as found at this components epoch: while no component list
        // changes, the pair's stays are skipped without looking at either side.
        uint64_t silentEpoch = UINT64_MAX;
    };
    struct Found {
        uint64_t idA, idB;
        Collider2D *a, *b;
    };
    enum class Message { Enter, Stay, Exit };

    template <class F>
    void QueryTree(const b2AABB& box, F&& visit) const;
    static bool ShapesOverlap(const Collider2D& a, const Collider2D& b);
    static bool MayPair(const Collider2D& a, const Collider2D& b);
    float Reach(Vector2 origin);
    void QueueSync(Collider2D* c);
    void CheckLayerMatrix();
    void FindPairs();
    void QueryPairs();
    void SweepPairs();
    void AddFound(Collider2D* c, Collider2D* o);
    static constexpr size_t kSweepMinQueued = 64;
    void MergePairs();
    bool PairsUnchanged();
    void EndPairsOfLeavers();
    // Nobody on that side can hear a message again.
    static bool Deaf(const TriggerReceivers* r);
    void Deliver(Message m, const Contact& c);
    static void Send(Message m, TriggerReceivers* target, const Ref<Collider2D>& other);

    static void SortByDepth(std::vector<Collider2D*>& list);
    static void SortByDistance(std::vector<RaycastHit2D>& hits);

    App& app_;
    uint64_t hookId_ = 0;
    b2DynamicTree tree_;
    std::vector<Collider2D*> colliders_;
    // Each collider's world box beside it (an inverted box when it has no shape), for the extent.
    std::vector<b2AABB> boxes_;
    b2AABB extent_{};  // union of all live shapes
    bool extentDirty_ = true;
    // Colliders to re-sync before the next query, and to re-pair at the next step (null where
    // one left after being queued).
    std::vector<Collider2D*> toSync_;
    std::vector<Collider2D*> toPair_;
    // The layers colliders have used, and the matrix rows among them at the last step.
    uint32_t usedLayers_ = 0, seenLayers_ = 0;
    std::array<uint32_t, 32> seenMatrix_{};
    std::vector<Contact> contacts_;      // overlapping at the last step, sorted by (idA, idB)
    std::vector<Contact> pendingExits_;  // pairs ended by a collider leaving between steps
    // Colliders that left whose pairs are still listed, with the order they left in: a teardown
    // of thousands is taken out of the pair list in one pass.
    std::unordered_map<uint64_t, uint32_t> leavers_;
    // Scratch kept between steps so a step allocates nothing once the pair count settles.
    std::vector<Found> found_;
    std::vector<uint32_t> sweep_, active_;
    std::vector<Contact> next_, exits_;
    std::vector<char> entered_;
    std::vector<uint64_t> queuedIds_;
    uint64_t queuedBits_ = 0;  // a bit per hash of the queued ids, to pass most pairs at once
    std::vector<uint32_t> endedOrder_;
    std::vector<Contact> ended_;
    bool delivering_ = false;
};

}  // namespace platform
