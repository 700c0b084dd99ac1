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

b2AABB Union(const b2AABB& a, const b2AABB& b) {
    b2AABB r;
    r.Combine(a, b);
    return r;
}

float FractionOf(float distance, float length) {
    return std::isfinite(length) && length > 0.0f ? distance / length : 0.0f;
}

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
    for (Collider2D* c : colliders_) {
        c->world_ = nullptr;
        c->proxyId_ = -1;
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

void PhysicsWorld::Register(Collider2D* c) {
    if (!c || c->world_ == this) return;
    if (c->world_) c->world_->Unregister(c);
    c->world_ = this;
    c->worldIndex_ = colliders_.size();
    c->proxyId_ = -1;
    c->proxyStale_ = true;
    colliders_.push_back(c);
}

void PhysicsWorld::Unregister(Collider2D* c) {
    if (!c || c->world_ != this) return;
    if (c->proxyId_ >= 0) tree_.DestroyProxy(c->proxyId_);
    c->proxyId_ = -1;
    const size_t i = c->worldIndex_;
    colliders_[i] = colliders_.back();
    colliders_[i]->worldIndex_ = i;
    colliders_.pop_back();
    c->world_ = nullptr;
    extentDirty_ = true;

    // Its pairs end at the next step, whatever happens to it until then. While messages go out
    // the pair list stays as it is; the pairs move once the last message is sent.
    if (delivering_)
        leftDuringDelivery_.push_back(c->GetInstanceID());
    else
        EndPairsOf(c->GetInstanceID());
}

void PhysicsWorld::EndPairsOf(uint64_t id) {
    auto ends = std::stable_partition(contacts_.begin(), contacts_.end(),
                                      [id](const Contact& k) { return k.idA != id && k.idB != id; });
    std::move(ends, contacts_.end(), std::back_inserter(pendingExits_));
    contacts_.erase(ends, contacts_.end());
}

void PhysicsWorld::Sync() {
    for (Collider2D* c : colliders_) {
        const bool changed = c->Refresh();
        if (!changed && !c->proxyStale_) continue;
        c->proxyStale_ = false;
        extentDirty_ = true;
        if (c->shapes_.empty()) {
            if (c->proxyId_ >= 0) tree_.DestroyProxy(c->proxyId_);
            c->proxyId_ = -1;
        } else if (c->proxyId_ < 0) {
            c->proxyId_ = tree_.CreateProxy(c->aabb_, c);
        } else {
            tree_.MoveProxy(c->proxyId_, c->aabb_, b2Vec2(0.0f, 0.0f));
        }
    }
    if (!extentDirty_) return;
    extentDirty_ = false;
    bool any = false;
    for (Collider2D* c : colliders_) {
        if (c->shapes_.empty()) continue;
        extent_ = any ? Union(extent_, c->aabb_) : c->aabb_;
        any = true;
    }
    if (!any) extent_ = b2AABB{};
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

float PhysicsWorld::Reach(Vector2 origin) const {
    if (colliders_.empty()) return 0.0f;
    const b2Vec2 o = B2(origin);
    const float dx = std::max(std::fabs(extent_.lowerBound.x - o.x), std::fabs(extent_.upperBound.x - o.x));
    const float dy = std::max(std::fabs(extent_.lowerBound.y - o.y), std::fabs(extent_.upperBound.y - o.y));
    return std::sqrt(dx * dx + dy * dy) + 1.0f;
}

void PhysicsWorld::SortByDepth(std::vector<Collider2D*>& list) {
    std::sort(list.begin(), list.end(), [](const Collider2D* a, const Collider2D* b) {
        const float za = a->bounds_.center.z, zb = b->bounds_.center.z;
        if (za != zb) return za < zb;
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
    if (collider.world_ != this) return out;
    for (const ColliderShape& mine : collider.shapes_) {
        QueryTree(mine.aabb(), [&](Collider2D* c) {
            if (c == &collider || !filter.Accepts(*c)) return;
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
        best.fraction = FractionOf(best.distance, length);
        hits.push_back(best);
    };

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
    const float reach = d == Vector2::zero() ? 0.0f : std::min(length, Reach(shape.centroid()) + half.Magnitude());

    b2AABB end = start;
    end.lowerBound += B2(d * reach);
    end.upperBound += B2(d * reach);
    const Vector2 from = shape.centroid();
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
    Sync();

    struct Found {
        uint64_t idA, idB;
        Collider2D *a, *b;
    };
    std::vector<Found> found;
    for (Collider2D* c : colliders_) {
        if (!c->isTrigger() || c->shapes_.empty()) continue;
        const uint64_t cid = c->GetInstanceID();
        QueryTree(c->aabb_, [&](Collider2D* o) {
            if (o == c || o->node() == c->node()) return;
            const uint64_t oid = o->GetInstanceID();
            if (o->isTrigger() && oid < cid) return;  // that pair is found from o's side
            if (!ProjectSettings::LayersCollide(c->layer(), o->layer())) return;
            if (!ShapesOverlap(*c, *o)) return;
            found.push_back(cid < oid ? Found{cid, oid, c, o} : Found{oid, cid, o, c});
        });
    }
    std::sort(found.begin(), found.end(),
              [](const Found& x, const Found& y) { return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB; });

    std::vector<Contact> exits = std::move(pendingExits_);
    pendingExits_.clear();
    std::vector<Contact> next;
    next.reserve(found.size());
    std::vector<bool> entered;
    entered.reserve(found.size());
    size_t old = 0;
    auto before = [](const Contact& k, const Found& f) { return k.idA != f.idA ? k.idA < f.idA : k.idB < f.idB; };
    for (const Found& f : found) {
        while (old < contacts_.size() && before(contacts_[old], f)) exits.push_back(std::move(contacts_[old++]));
        if (old < contacts_.size() && contacts_[old].idA == f.idA && contacts_[old].idB == f.idB) {
            next.push_back(std::move(contacts_[old++]));
            entered.push_back(false);
        } else {
            next.push_back(Contact{f.a, f.b, f.a->node(), f.b->node(), f.idA, f.idB});
            entered.push_back(true);
        }
    }
    for (; old < contacts_.size(); ++old) exits.push_back(std::move(contacts_[old]));
    contacts_ = std::move(next);

    delivering_ = true;
    for (const Contact& c : exits) Deliver(Message::Exit, c);
    for (size_t i = 0; i < contacts_.size(); ++i) Deliver(entered[i] ? Message::Enter : Message::Stay, contacts_[i]);
    delivering_ = false;
    for (uint64_t id : leftDuringDelivery_) EndPairsOf(id);
    leftDuringDelivery_.clear();
}

void PhysicsWorld::Deliver(Message m, const Contact& c) {
    Send(m, c.nodeA.Get(), c.b);
    Send(m, c.nodeB.Get(), c.a);
}

void PhysicsWorld::Send(Message m, Node* target, const Ref<Collider2D>& other) {
    if (!target || target->IsDestroyRequested()) return;
    std::vector<Ref<Behaviour>> receivers;
    for (Behaviour* b : target->GetComponents<Behaviour>()) receivers.emplace_back(b);
    for (auto& r : receivers) {
        Behaviour* b = r.Get();
        if (!b || b->IsDestroyRequested()) continue;
        Collider2D* o = other.Get();
        switch (m) {
            case Message::Enter:
                b->OnTriggerEnter2D(o);
                break;
            case Message::Stay:
                b->OnTriggerStay2D(o);
                break;
            case Message::Exit:
                b->OnTriggerExit2D(o);
                break;
        }
    }
}

}  // namespace platform
