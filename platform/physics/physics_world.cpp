/*
 * Keeps registered colliders in a Box2D tree, answers overlap, ray and cast queries from it, and
 * turns trigger overlaps into enter, stay and exit messages once per step. Changes are not applied
 * at once: they queue colliders in toSync_ and toPair_, and each collider remembers its slot in
 * both. Queries drain the first queue, only the step drains the second. A step removes the pairs
 * of departed colliders, syncs shapes, checks the layer matrix, finds pairs, merges them into the
 * sorted contacts_, then sends exits before enters and stays.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/behaviour.h"
#include "platform/core/node.h"
#include "platform/data/project_settings.h"
#include "platform/physics/collider_2d.h"

namespace platform {

namespace {
// The closest of a collider's shapes that `hit` reports; false when none does.
template <class HitFn>
bool NearestHit(const std::vector<ColliderShape>& shapes, RaycastHit2D& best, HitFn hit) {
    bool found = false;
    for (const ColliderShape& s : shapes) {
        float t;
        Vector2 p, n;
        if (!hit(s, t, p, n)) continue;
        // The found flag is needed because best starts without a usable distance. The strict
        // comparison keeps the earlier shape on a tie.
        if (!found || t < best.distance) {
            best.distance = t;
            best.point = p;
            best.normal = n;
            found = true;
        }
    }
    return found;
}
}  // namespace

namespace {

b2Vec2 B2(Vector2 v) { return b2Vec2(v.x, v.y); }

// The box of a collider without shape: inverted, so it is never part of the extent.
const b2AABB kNoBox{b2Vec2(1.0f, 1.0f), b2Vec2(-1.0f, -1.0f)};

b2AABB Union(const b2AABB& a, const b2AABB& b) {
    b2AABB r;
    r.Combine(a, b);
    return r;
}

// Share of the requested length, so 5 of 20 gives 0.25. An infinite or zero length has no
// meaningful share and gives 0.
float FractionOf(float distance, float length) {
    return std::isfinite(length) && length > 0.0f ? distance / length : 0.0f;
}

// Adapts a callable to the callback interface of the tree. The tree stores enlarged boxes, so what
// arrives here are candidates, and the callable has to make the exact test itself.
template <class F>
struct TreeQuery {
    const b2DynamicTree* tree;
    F* visit;
    bool QueryCallback(int32 proxyId) {
        (*visit)(static_cast<Collider2D*>(tree->GetUserData(proxyId)));
        return true;
    }
};

template <class F>
struct TreeRay {
    const b2DynamicTree* tree;
    F* visit;
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        (*visit)(static_cast<Collider2D*>(tree->GetUserData(proxyId)));
        return input.maxFraction;  // every hit, not just the nearest
    }
};

}  // namespace

PhysicsWorld::PhysicsWorld(App& app) : app_(app) {
    hookId_ = app_.AddHook(AppPhase::Physics, [this] { Step(); });
}

PhysicsWorld::~PhysicsWorld() {
    app_.RemoveHook(hookId_);
    // Colliders can outlive the world, so their back pointers and slots are reset to the
    // unregistered state. Their proxies need no separate removal because the tree goes away with
    // the world.
    for (Collider2D* c : colliders_) {
        if (Node* n = c->node()) n->RemoveWatcher(c);
        c->world_ = nullptr;
        c->proxyId_ = -1;
        c->syncSlot_ = c->pairSlot_ = -1;
    }
}

PhysicsWorld& PhysicsWorld::Of(App& app) {
    if (auto* w = app.Service<PhysicsWorld>()) return *w;
    return app.AddService(std::make_unique<PhysicsWorld>(app));
}

PhysicsWorld* PhysicsWorld::Current() {
    App* app = App::Current();
    return app ? &Of(*app) : nullptr;
}

// A collider belongs to one world at a time, so it leaves its old one first. Without a node it is
// not registered at all. Its box stays empty and it has no proxy until the next Sync.
void PhysicsWorld::Register(Collider2D* c) {
    if (!c || c->world_ == this) return;
    if (c->world_) c->world_->Unregister(c);
    Node* n = c->node();
    if (!n) return;
    c->world_ = this;
    c->worldIndex_ = colliders_.size();
    c->proxyId_ = -1;
    // Forces Sync to create the proxy even when Refresh reports that the shapes did not change, as
    // can happen when a collider comes back.
    c->proxyStale_ = true;
    colliders_.push_back(c);
    boxes_.push_back(kNoBox);
    n->AddWatcher(c);
    // The record is shared with the contacts, which lets an exit still reach the node after the
    // collider itself is gone.
    if (!c->receivers_) {
        c->receivers_ = std::make_shared<TriggerReceivers>();
        c->receivers_->node = n;
    }
    usedLayers_ |= 1u << n->layer();
    QueueMoved(c);
}

void PhysicsWorld::Unregister(Collider2D* c) {
    if (!c || c->world_ != this) return;
    if (Node* n = c->node()) n->RemoveWatcher(c);
    // The entry is blanked rather than erased, because erasing would shift the slots that other
    // queued colliders remember. The loops over both queues skip null.
    if (c->syncSlot_ >= 0) toSync_[static_cast<size_t>(c->syncSlot_)] = nullptr;
    if (c->pairSlot_ >= 0) toPair_[static_cast<size_t>(c->pairSlot_)] = nullptr;
    c->syncSlot_ = c->pairSlot_ = -1;
    if (c->proxyId_ >= 0) tree_.DestroyProxy(c->proxyId_);
    c->proxyId_ = -1;
    const size_t i = c->worldIndex_;
    // The last collider fills the gap, so removing index 1 of 4 moves index 3 to 1. Both arrays
    // must move together because worldIndex_ addresses either one.
    colliders_[i] = colliders_.back();
    boxes_[i] = boxes_.back();
    colliders_[i]->worldIndex_ = i;
    colliders_.pop_back();
    boxes_.pop_back();
    c->world_ = nullptr;
    extentDirty_ = true;

    // Its pairs end at the next step, whatever happens to it until then. They leave the list
    // together with those of every other collider gone by then, and never while messages go out.
    leavers_.try_emplace(c->GetInstanceID(), static_cast<uint32_t>(leavers_.size()));
}

void PhysicsWorld::QueueSync(Collider2D* c) {
    // The slot doubles as the queued flag, so a collider that moves many times between syncs is
    // refreshed once.
    if (c->syncSlot_ >= 0) return;
    c->syncSlot_ = static_cast<int>(toSync_.size());
    toSync_.push_back(c);
}

void PhysicsWorld::QueuePairs(Collider2D* c) {
    if (c->world_ != this || c->pairSlot_ >= 0) return;
    c->pairSlot_ = static_cast<int>(toPair_.size());
    toPair_.push_back(c);
}

void PhysicsWorld::QueueMoved(Collider2D* c) {
    if (c->world_ != this) return;
    QueueSync(c);
    QueuePairs(c);
}

// A new layer leaves the shape where it is, so only the pairs are looked at again.
void PhysicsWorld::QueueLayerChange(Collider2D* c) {
    if (c->world_ != this) return;
    if (const Node* n = c->node()) usedLayers_ |= 1u << n->layer();
    QueuePairs(c);
}

bool PhysicsWorld::Deaf(const TriggerReceivers* r) {
    const Node* n = r ? r->node.Get() : nullptr;
    return !n || n->IsDestroyRequested();
}

size_t PhysicsWorld::contactCount() {
    // During delivery the step is walking contacts_ by index, so the list must not shrink then and
    // the count may still include pairs of departed colliders.
    if (!delivering_) EndPairsOfLeavers();
    return contacts_.size();
}

// A pair ends with the first of its colliders to leave; the pairs of one leaver end in pair order,
// so the exits come as if each leaver's pairs had been taken out when it left.
void PhysicsWorld::EndPairsOfLeavers() {
    if (leavers_.empty()) return;
    constexpr uint32_t none = UINT32_MAX;
    auto orderOf = [this](uint64_t id) {
        auto it = leavers_.find(id);
        return it == leavers_.end() ? none : it->second;
    };
    ended_.clear();
    endedOrder_.clear();
    size_t kept = 0;
    for (size_t i = 0; i < contacts_.size(); ++i) {
        Contact& k = contacts_[i];
        // With leavers numbered 0 and 3 on the two sides, the pair belongs to 0. A side that did
        // not leave gives the maximum value and so never wins over one that did.
        const uint32_t order = std::min(orderOf(k.idA), orderOf(k.idB));
        if (order == none) {
            if (kept != i) contacts_[kept] = std::move(k);
            ++kept;
        } else if (Deaf(k.receiversA.get()) && Deaf(k.receiversB.get())) {
            // Both nodes are gone or going for good: the exit would reach nobody (a teardown).
        } else {
            ended_.push_back(std::move(k));
            endedOrder_.push_back(order);
        }
    }
    // From here entered_ no longer lines up with contacts_; MergePairs rebuilds it before the step
    // reads it again.
    contacts_.erase(contacts_.begin() + static_cast<std::ptrdiff_t>(kept), contacts_.end());
    // A counting sort by leaving order keeps pair order within each leaver.
    std::vector<size_t> start(leavers_.size() + 1, 0);
    // Counts are stored one place up, so the running sum turns them into start positions. For
    // orders 1, 0, 1 the sums are 0, 1, 3, and the pairs land at places 1, 0 and 2.
    for (uint32_t o : endedOrder_) ++start[o + 1];
    for (size_t o = 1; o < start.size(); ++o) start[o] += start[o - 1];
    // Exits collected by an earlier call are still waiting here and stay ahead of the new ones.
    const size_t base = pendingExits_.size();
    pendingExits_.resize(base + ended_.size());
    for (size_t i = 0; i < ended_.size(); ++i) pendingExits_[base + start[endedOrder_[i]]++] = std::move(ended_[i]);
    ended_.clear();
    leavers_.clear();
}

void PhysicsWorld::Sync() {
    for (size_t i = 0; i < toSync_.size(); ++i) {
        Collider2D* c = toSync_[i];
        if (!c) continue;
        // Cleared before Refresh, so a change raised while refreshing can queue the collider
        // again; the loop reads the size each time and reaches such an entry too.
        c->syncSlot_ = -1;
        const bool changed = c->Refresh();
        if (!changed && !c->proxyStale_) continue;
        c->proxyStale_ = false;
        extentDirty_ = true;
        b2AABB& box = boxes_[c->worldIndex_];
        // Without shapes the collider loses its proxy and no query can find it, yet it stays
        // registered.
        if (c->shapes_.empty()) {
            if (c->proxyId_ >= 0) tree_.DestroyProxy(c->proxyId_);
            c->proxyId_ = -1;
            box = kNoBox;
        } else {
            if (c->proxyId_ < 0)
                c->proxyId_ = tree_.CreateProxy(c->aabb_, c);
            else
                tree_.MoveProxy(c->proxyId_, c->aabb_, b2Vec2(0.0f, 0.0f));
            box = c->aabb_;
        }
    }
    toSync_.clear();
}

template <class F>
void PhysicsWorld::QueryTree(const b2AABB& box, F&& visit) const {
    TreeQuery<std::remove_reference_t<F>> q{&tree_, &visit};
    tree_.Query(&q, box);
}

bool PhysicsWorld::ShapesOverlap(const Collider2D& a, const Collider2D& b) {
    for (const ColliderShape& sa : a.shapes_) {
        const b2AABB boxA = sa.aabb();
        for (const ColliderShape& sb : b.shapes_)
            if (b2TestOverlap(boxA, sb.aabb()) && sa.Overlaps(sb)) return true;
    }
    return false;
}

// Distance from the origin that is sure to pass every collider, used in place of infinite lengths
// because ray end points must be finite. For an extent from (0,0) to (3,4) seen from (0,0) it is 5
// plus a margin of 1. The extent is cached until a sync or a departure marks it dirty.
float PhysicsWorld::Reach(Vector2 origin) {
    if (colliders_.empty()) return 0.0f;
    if (extentDirty_) {
        extentDirty_ = false;
        bool any = false;
        for (const b2AABB& box : boxes_) {
            if (box.lowerBound.x > box.upperBound.x) continue;
            extent_ = any ? Union(extent_, box) : box;
            any = true;
        }
        if (!any) extent_ = b2AABB{};
    }
    const b2Vec2 o = B2(origin);
    const float dx = std::max(std::fabs(extent_.lowerBound.x - o.x), std::fabs(extent_.upperBound.x - o.x));
    const float dy = std::max(std::fabs(extent_.lowerBound.y - o.y), std::fabs(extent_.upperBound.y - o.y));
    return std::sqrt(dx * dx + dy * dy) + 1.0f;
}

void PhysicsWorld::SortByDepth(std::vector<Collider2D*>& list) {
    std::sort(list.begin(), list.end(), [](const Collider2D* a, const Collider2D* b) {
        const float za = a->bounds_.center.z, zb = b->bounds_.center.z;
        if (za != zb) return za < zb;
        // The tree visits candidates in no useful order and std::sort is not stable, so the id
        // makes the result repeatable at equal depth.
        return a->GetInstanceID() < b->GetInstanceID();
    });
}

void PhysicsWorld::SortByDistance(std::vector<RaycastHit2D>& hits) {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider.id() < b.collider.id();
    });
}

std::vector<Collider2D*> PhysicsWorld::OverlapPoint(Vector2 point, const ContactFilter2D& filter) {
    Sync();
    std::vector<Collider2D*> out;
    b2AABB box;
    box.lowerBound = box.upperBound = B2(point);
    QueryTree(box, [&](Collider2D* c) {
        if (!filter.Accepts(*c)) return;
        for (const ColliderShape& s : c->shapes_)
            if (s.Contains(point)) {
                out.push_back(c);
                return;
            }
    });
    SortByDepth(out);
    return out;
}

std::vector<Collider2D*> PhysicsWorld::OverlapShape(const ColliderShape& shape, const ContactFilter2D& filter,
                                                    const Collider2D* exclude) {
    Sync();
    std::vector<Collider2D*> out;
    QueryTree(shape.aabb(), [&](Collider2D* c) {
        if (c == exclude || !filter.Accepts(*c)) return;
        for (const ColliderShape& s : c->shapes_)
            if (s.Overlaps(shape)) {
                out.push_back(c);
                return;
            }
    });
    SortByDepth(out);
    return out;
}

std::vector<Collider2D*> PhysicsWorld::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter) {
    Sync();
    std::vector<Collider2D*> out;
    // A collider registered elsewhere or nowhere has no current shapes in this world, so it
    // overlaps nothing.
    if (collider.world_ != this) return out;
    for (const ColliderShape& mine : collider.shapes_) {
        QueryTree(mine.aabb(), [&](Collider2D* c) {
            if (c == &collider || !filter.Accepts(*c)) return;
            // Several shapes of the querying collider can reach the same partner, which must be
            // listed once.
            if (std::find(out.begin(), out.end(), c) != out.end()) return;
            for (const ColliderShape& s : c->shapes_)
                if (s.Overlaps(mine)) {
                    out.push_back(c);
                    return;
                }
        });
    }
    SortByDepth(out);
    return out;
}

std::vector<RaycastHit2D> PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance,
                                                const ContactFilter2D& filter) {
    Sync();
    std::vector<RaycastHit2D> hits;
    const Vector2 d = direction.Normalized();
    // NaN is handled apart because std::max(NaN, 0) returns NaN. A negative length becomes 0 and
    // leaves only the colliders that contain the origin.
    const float length = std::isnan(distance) ? 0.0f : std::max(distance, 0.0f);
    const float reach = std::min(length, Reach(origin));

    auto visit = [&](Collider2D* c) {
        if (!filter.Accepts(*c)) return;
        RaycastHit2D best;
        if (!NearestHit(c->shapes_, best, [&](const ColliderShape& s, float& t, Vector2& p, Vector2& n) {
                return s.Raycast(origin, d, reach, t, p, n);
            }))
            return;
        best.collider = c;
        best.centroid = best.point;
        // Uses the length asked for, not the shortened reach, so the fraction does not depend on
        // where other colliders are.
        best.fraction = FractionOf(best.distance, length);
        hits.push_back(best);
    };

    // The tree requires a ray with a length, so a zero ray becomes a point query.
    // ColliderShape::Raycast still reports a collider containing the origin, at distance 0.
    if (d == Vector2::zero() || reach <= 0.0f) {
        b2AABB box;
        box.lowerBound = box.upperBound = B2(origin);
        QueryTree(box, visit);
    } else {
        b2RayCastInput in;
        in.p1 = B2(origin);
        in.p2 = B2(origin + d * reach);
        in.maxFraction = 1.0f;
        TreeRay<decltype(visit)> r{&tree_, &visit};
        tree_.RayCast(&r, in);
    }
    SortByDistance(hits);
    return hits;
}

std::vector<RaycastHit2D> PhysicsWorld::Cast(const ColliderShape& shape, Vector2 direction, float distance,
                                             const ContactFilter2D& filter) {
    Sync();
    std::vector<RaycastHit2D> hits;
    const Vector2 d = direction.Normalized();
    const float length = std::isnan(distance) ? 0.0f : std::max(distance, 0.0f);
    const b2AABB start = shape.aabb();
    const Vector2 half{(start.upperBound.x - start.lowerBound.x) * 0.5f,
                       (start.upperBound.y - start.lowerBound.y) * 0.5f};
    // Half the diagonal of the shape's box is added because its surface extends beyond the
    // centroid from which Reach measures. A zero direction leaves only the overlaps at the start.
    const float reach = d == Vector2::zero() ? 0.0f : std::min(length, Reach(shape.centroid()) + half.Magnitude());

    b2AABB end = start;
    end.lowerBound += B2(d * reach);
    end.upperBound += B2(d * reach);
    const Vector2 from = shape.centroid();
    // The union of the start and end boxes covers the whole path. For a diagonal cast it also
    // covers much that is off the path, so CastAgainst decides.
    QueryTree(Union(start, end), [&](Collider2D* c) {
        if (!filter.Accepts(*c)) return;
        RaycastHit2D best;
        if (!NearestHit(c->shapes_, best, [&](const ColliderShape& target, float& t, Vector2& p, Vector2& n) {
                return shape.CastAgainst(target, d, reach, t, p, n);
            }))
            return;
        best.collider = c;
        best.centroid = from + d * best.distance;
        best.fraction = FractionOf(best.distance, length);
        hits.push_back(best);
    });
    SortByDistance(hits);
    return hits;
}

void PhysicsWorld::Step() {
    if (delivering_) return;  // a message handler cannot step the world again
    // This has to come before MergePairs, which reads the collider pointers of standing contacts
    // and so must not meet one that has left.
    EndPairsOfLeavers();
    Sync();
    CheckLayerMatrix();
    FindPairs();
    MergePairs();

    // Handlers may add, move or remove colliders from here on. That only fills queues, so
    // contacts_ and entered_ keep their size and stay aligned during the loop.
    delivering_ = true;
    for (const Contact& c : exits_) Deliver(Message::Exit, c);
    // Read once: if a handler changes components, the epoch moves on, the marks made below carry
    // the old value, and the next step examines those pairs again.
    const uint64_t epoch = Node::componentsEpoch();
    auto silent = [epoch](const std::shared_ptr<TriggerReceivers>& r) {
        return !r || (r->staySilent && r->silentEpoch == epoch);
    };
    for (size_t i = 0; i < contacts_.size(); ++i) {
        Contact& c = contacts_[i];
        if (entered_[i]) {
            Deliver(Message::Enter, c);
            continue;
        }
        if (c.silentEpoch == epoch) continue;
        Deliver(Message::Stay, c);
        if (silent(c.receiversA) && silent(c.receiversB)) c.silentEpoch = epoch;
    }
    delivering_ = false;
    exits_.clear();
    // Pairs of colliders that left in a handler come out now, but their exits wait in
    // pendingExits_ for the next step.
    EndPairsOfLeavers();
}

// Two solid colliders never pair: at least one has to be a trigger, and the layers must collide.
bool PhysicsWorld::MayPair(const Collider2D& a, const Collider2D& b) {
    return (a.isTrigger() || b.isTrigger()) && ProjectSettings::LayersCollide(a.layer(), b.layer());
}

// Layer changes of a collider's node queue it; a change of the matrix itself can touch any pair,
// so then every collider is paired again. Only the rows of layers in use are compared.
void PhysicsWorld::CheckLayerMatrix() {
    bool changed = false;
    for (int a = 0; a < 32; ++a) {
        if (!((usedLayers_ >> a) & 1u)) continue;
        uint32_t row = 0;
        for (int b = 0; b < 32; ++b)
            if (((usedLayers_ >> b) & 1u) && ProjectSettings::LayersCollide(a, b)) row |= 1u << b;
        // Only layers seen last time count, since colliders on a newly used layer were queued when
        // they took it. If layers 0 and 3 were seen and row 0 goes from 1001 to 0001 in binary,
        // the difference 1000 marks a change.
        if (((seenLayers_ >> a) & 1u) && ((row ^ seenMatrix_[static_cast<size_t>(a)]) & seenLayers_)) changed = true;
        seenMatrix_[static_cast<size_t>(a)] = row;
    }
    seenLayers_ = usedLayers_;
    if (changed)
        for (Collider2D* c : colliders_) QueuePairs(c);
}

// Only queued colliders look for partners; a pair of two queued ones is found from its older side.
void PhysicsWorld::FindPairs() {
    found_.clear();
    // When most of the world is queued (a location just built), one sweep over every box finds
    // the same pairs as a tree query per collider, at a fraction of the cost.
    if (toPair_.size() >= kSweepMinQueued && toPair_.size() * 4 >= colliders_.size()) {
        // For 400 colliders this takes at least 100 queue entries, and never fewer than
        // kSweepMinQueued.
        SweepPairs();
    } else {
        QueryPairs();
    }
    // MergePairs walks this list and contacts_ side by side, so both need the same order by idA
    // and then idB.
    std::sort(found_.begin(), found_.end(),
              [](const Found& x, const Found& y) { return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB; });
}

void PhysicsWorld::AddFound(Collider2D* c, Collider2D* o) {
    if (!MayPair(*c, *o) || !ShapesOverlap(*c, *o)) return;
    const uint64_t cid = c->GetInstanceID(), oid = o->GetInstanceID();
    // The smaller id comes first, so ids 9 and 4 are stored as (4, 9) whichever side found the
    // pair, and can be matched with the old contact.
    found_.push_back(cid < oid ? Found{cid, oid, c, o} : Found{oid, cid, o, c});
}

void PhysicsWorld::SweepPairs() {
    // A margin, so that boxes which only touch stay candidates; the exact test decides.
    constexpr float kMargin = 0.1f;
    sweep_.clear();
    b2AABB all{};
    for (size_t i = 0; i < colliders_.size(); ++i) {
        const b2AABB& box = boxes_[i];
        if (box.lowerBound.x > box.upperBound.x || colliders_[i]->shapes_.empty()) continue;
        all = sweep_.empty() ? box : Union(all, box);
        sweep_.push_back(static_cast<uint32_t>(i));
    }
    // Along the world's longer side, so fewer boxes share the sweep's front.
    const int axis = all.upperBound.x - all.lowerBound.x >= all.upperBound.y - all.lowerBound.y ? 0 : 1;
    auto lo = [this, axis](uint32_t i) { return axis == 0 ? boxes_[i].lowerBound.x : boxes_[i].lowerBound.y; };
    auto hi = [this, axis](uint32_t i) { return axis == 0 ? boxes_[i].upperBound.x : boxes_[i].upperBound.y; };
    auto crossLo = [this, axis](uint32_t i) { return axis == 0 ? boxes_[i].lowerBound.y : boxes_[i].lowerBound.x; };
    auto crossHi = [this, axis](uint32_t i) { return axis == 0 ? boxes_[i].upperBound.y : boxes_[i].upperBound.x; };
    // With the boxes ordered by their lower edge, each one needs comparing only with earlier boxes
    // that have not yet ended.
    std::sort(sweep_.begin(), sweep_.end(), [&lo](uint32_t a, uint32_t b) { return lo(a) < lo(b); });
    active_.clear();
    for (uint32_t i : sweep_) {
        Collider2D* c = colliders_[i];
        const bool queued = c->pairSlot_ >= 0;
        const float front = lo(i);
        size_t kept = 0;
        for (uint32_t j : active_) {
            // Later boxes start at or beyond this front, so a box dropped now can meet none of
            // them. One ending at 2.0 stays for a front at 2.05 and goes at 2.2.
            if (hi(j) + kMargin < front) continue;  // behind the sweep for good
            active_[kept++] = j;
            if (crossHi(j) + kMargin < crossLo(i) || crossHi(i) + kMargin < crossLo(j)) continue;
            Collider2D* o = colliders_[j];
            // A pair with neither side queued is left to MergePairs, which carries it over.
            // Colliders of the same node never pair.
            if ((queued || o->pairSlot_ >= 0) && o->node() != c->node()) AddFound(c, o);
        }
        active_.resize(kept);
        active_.push_back(i);
    }
}

void PhysicsWorld::QueryPairs() {
    for (Collider2D* c : toPair_) {
        if (!c || c->shapes_.empty()) continue;
        const uint64_t cid = c->GetInstanceID();
        const Node* cn = c->node();
        QueryTree(c->aabb_, [&](Collider2D* o) {
            if (o == c || o->node() == cn) return;
            const uint64_t oid = o->GetInstanceID();
            // With ids 4 and 9 both queued, the query of 4 adds the pair and the query of 9 skips
            // it here, so it is not found twice.
            if (o->pairSlot_ >= 0 && oid < cid) return;
            AddFound(c, o);
        });
    }
}

// The new pair list: what was found, plus the old pairs of colliders that were not queued (their
// overlap and filters cannot have changed). Old pairs of queued colliders that were not found end.
void PhysicsWorld::MergePairs() {
    if (PairsUnchanged()) {
        // No pair is new, so each counts as standing and goes down the stay path in Step.
        entered_.assign(contacts_.size(), 0);
        for (Collider2D* c : toPair_)
            if (c) c->pairSlot_ = -1;
        toPair_.clear();
        return;
    }
    std::move(pendingExits_.begin(), pendingExits_.end(), std::back_inserter(exits_));
    pendingExits_.clear();
    next_.clear();
    entered_.clear();
    auto keepOrEnd = [this](Contact& k) {
        // Both colliders of a standing pair are registered: leaving takes a collider's pairs away.
        if (k.a->pairSlot_ >= 0 || k.b->pairSlot_ >= 0) {
            // A queued collider was searched afresh, so its old pair missing from found_ means the
            // overlap or the permission ended.
            exits_.push_back(std::move(k));
        } else {
            next_.push_back(std::move(k));
            entered_.push_back(0);
        }
    };
    auto before = [](const Contact& k, const Found& f) { return k.idA != f.idA ? k.idA < f.idA : k.idB < f.idB; };
    size_t old = 0;
    // Merges two sorted lists. With collider 1 queued, old pairs (1,2) and (1,5) and found pairs
    // (1,2) and (3,4): the first continues, (1,5) exits and (3,4) enters.
    for (const Found& f : found_) {
        while (old < contacts_.size() && before(contacts_[old], f)) keepOrEnd(contacts_[old++]);
        if (old < contacts_.size() && contacts_[old].idA == f.idA && contacts_[old].idB == f.idB) {
            // The old contact is moved rather than rebuilt, which keeps its silentEpoch and with
            // it the shortcut for unheard stays.
            next_.push_back(std::move(contacts_[old++]));
            entered_.push_back(0);
        } else {
            next_.push_back(Contact{f.a, f.b, f.a->receivers_, f.b->receivers_, f.idA, f.idB});
            entered_.push_back(1);
        }
    }
    while (old < contacts_.size()) keepOrEnd(contacts_[old++]);
    contacts_.swap(next_);
    next_.clear();

    // Changes from here on, callbacks included, count for the next step.
    for (Collider2D* c : toPair_)
        if (c) c->pairSlot_ = -1;
    toPair_.clear();
}

// Usually a moving collider keeps its partners from one step to the next: then the old pairs of
// the queued colliders are exactly the ones found, and the list stays as it is.
bool PhysicsWorld::PairsUnchanged() {
    // Waiting exits are handed over only by the full merge, so the shortcut must not be taken
    // while there are some.
    if (!pendingExits_.empty()) return false;
    queuedIds_.clear();
    queuedBits_ = 0;
    // Maps an id to one of 64 bits, since a shift by 58 leaves a value from 0 to 63. A clear bit
    // proves the id is not queued; a set one may be shared, so the binary search confirms it.
    auto bit = [](uint64_t id) { return uint64_t{1} << ((id * 0x9E3779B97F4A7C15ull) >> 58); };
    for (const Collider2D* c : toPair_)
        if (c) {
            queuedIds_.push_back(c->GetInstanceID());
            queuedBits_ |= bit(c->GetInstanceID());
        }
    std::sort(queuedIds_.begin(), queuedIds_.end());
    auto queued = [this, &bit](uint64_t id) {
        return (queuedBits_ & bit(id)) && std::binary_search(queuedIds_.begin(), queuedIds_.end(), id);
    };
    size_t f = 0;
    for (const Contact& k : contacts_) {
        if (!queued(k.idA) && !queued(k.idB)) continue;
        if (f == found_.size() || found_[f].idA != k.idA || found_[f].idB != k.idB) return false;
        ++f;
    }
    // Entries left over in found_ are new pairs, which need the full merge.
    return f == found_.size();
}

void PhysicsWorld::Deliver(Message m, const Contact& c) {
    Send(m, c.receiversA.get(), c.b);
    Send(m, c.receiversB.get(), c.a);
}

void PhysicsWorld::Send(Message m, TriggerReceivers* r, const Ref<Collider2D>& other) {
    // Most pairs stand still between receivers that ignore stays; while no component list
    // anywhere changed, their node need not even be looked at.
    if (m == Message::Stay && r && r->staySilent && r->silentEpoch == Node::componentsEpoch()) return;
    Node* target = r ? r->node.Get() : nullptr;
    if (!target || target->IsDestroyRequested()) return;
    // The behaviour list is cached per node and rebuilt only when the node's components changed.
    // The silent mark described the old list, so it is dropped as well.
    if (r->componentsVersion != target->componentsVersion()) {
        r->behaviours.clear();
        for (Behaviour* b : target->GetComponents<Behaviour>()) r->behaviours.emplace_back(b);
        r->componentsVersion = target->componentsVersion();
        r->staySilent = false;
    }
    if (m == Message::Stay && r->staySilent) {
        // The epoch moved because of some other node, while this one still has the same
        // components. Renewing the mark lets the next stay return at the top.
        r->silentEpoch = Node::componentsEpoch();
        return;
    }
    bool silent = true;
    // Steps do not nest, so the list is not rebuilt while this walks it; a receiver removed
    // meanwhile reads null, one added hears the next message.
    for (size_t i = 0; i < r->behaviours.size(); ++i) {
        Behaviour* b = r->behaviours[i].Get();
        if (!b || b->IsDestroyRequested()) continue;
        if (m == Message::Stay && b->triggerStayUnused()) continue;
        silent = false;
        switch (m) {
            case Message::Enter:
                b->OnTriggerEnter2D(other.Get());
                break;
            case Message::Stay:
                b->OnTriggerStay2D(other.Get());
                break;
            case Message::Exit:
                // The exit handler gets the reference itself, since the other collider may already
                // be gone.
                b->OnTriggerExit2D(other);
                break;
        }
    }
    // None of them listens to stays (nor ever will: overrides are fixed, the gone stay gone).
    if (m == Message::Stay && silent) {
        r->staySilent = true;
        r->silentEpoch = Node::componentsEpoch();
    }
}

}  // namespace platform
