/*
 * Keeps a collider's world-space shapes and box in step with its node and settings, rebuilding
 * them lazily. Setters and node notifications record the change and, while the collider is
 * registered, queue it with the physics world; Refresh does the rebuilding when geometry is next
 * read. Enabling registers with the current app's world, and disabling or destruction unregisters,
 * so calls to the world are guarded by a check of world_.
 */
#include "platform/physics/collider_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/app.h"
#include "platform/data/fields.h"
#include "platform/physics/physics_world.h"

namespace platform {

Collider2D::~Collider2D() {
    // A node torn down without hooks must not leave the world with a dangling collider.
    if (world_) world_->Unregister(this);
}

void Collider2D::SetOffset(Vector2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    MarkShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    // The geometry is untouched, so only the pairs are queued and no shape version is bumped.
    if (world_) world_->QueuePairs(this);
}

void Collider2D::MarkShapeChanged() {
    ++shapeVersion_;
    if (world_) world_->QueueMoved(this);
}

void Collider2D::OnTransformStale(Node&) {
    nodeMoved_ = true;
    if (world_) world_->QueueMoved(this);
}

void Collider2D::OnLayerChanged(Node&) {
    if (world_) world_->QueueLayerChange(this);
}

void Collider2D::Describe(Fields& f) {
    const bool wasTrigger = isTrigger_;
    f.Field("offset", offset_);
    f.Field("isTrigger", isTrigger_);
    if (!f.reading()) return;
    // Reading writes the fields directly, bypassing the setters, so the change is signalled here.
    MarkShapeChanged();
    if (isTrigger_ != wasTrigger && world_) world_->QueuePairs(this);
}

void Collider2D::OnEnable() {
    if (App* app = App::Current()) PhysicsWorld::Of(*app).Register(this);
}

void Collider2D::OnDisable() {
    if (world_) world_->Unregister(this);
}

bool Collider2D::Refresh() const {
    const Node* n = node();
    if (!n) return false;
    const uint64_t nodeVersion = n->transformVersion();
    // The shape version starts at 1 and its synced copy at 0, so the first call with a node
    // builds.
    if (!nodeMoved_ && nodeVersion == syncedNodeVersion_ && shapeVersion_ == syncedShapeVersion_) return false;
    nodeMoved_ = false;

    // A move alone reuses the local geometry; it takes a shape change to rebuild it.
    if (localVersion_ != shapeVersion_) {
        local_ = LocalGeometry{};
        BuildLocalGeometry(local_);
        localVersion_ = shapeVersion_;
    }

    const Matrix4x4& m = n->localToWorldMatrix();
    auto toWorld = [&m](Vector2 p) {
        return Vector2{m.m[0] * p.x + m.m[4] * p.y + m.m[12], m.m[1] * p.x + m.m[5] * p.y + m.m[13]};
    };
    const float z = m.m[14];

    shapes_.clear();
    Vector2 lo{0, 0}, hi{0, 0};
    bool any = false;
    auto grow = [&](Vector2 a, Vector2 b) {
        lo = any ? Vector2::Min(lo, a) : a;
        hi = any ? Vector2::Max(hi, b) : b;
        any = true;
    };
    if (local_.circle) {
        const Vector3 s = n->lossyScale();
        // Radius 0.5 under scale (2, -3) gives 0.5 * 3 = 1.5; the fabs keeps a mirrored node from
        // producing a negative radius.
        const float r = std::fabs(local_.radius) * std::max(std::fabs(s.x), std::fabs(s.y));
        const Vector2 c = toWorld(local_.center);
        grow(c - Vector2{r, r}, c + Vector2{r, r});
        ColliderShape shape;
        if (shape.SetCircle(c, r)) shapes_.push_back(shape);
    } else {
        Vector2 world[b2_maxPolygonVertices];
        for (auto& part : local_.polygons) {
            // Caps the count at the size of the world array; further points are dropped.
            const int count = static_cast<int>(std::min(part.size(), static_cast<size_t>(b2_maxPolygonVertices)));
            for (int i = 0; i < count; ++i) {
                world[i] = toWorld(part[static_cast<size_t>(i)]);
                grow(world[i], world[i]);
            }
            ColliderShape shape;
            // A part that SetPolygon rejects is left out of shapes_, yet its points have already
            // grown the bounds.
            if (shape.SetPolygon(world, count)) shapes_.push_back(shape);
        }
    }
    // With no geometry the box collapses to the offset's world point instead of staying at the
    // world origin.
    if (!any) lo = hi = toWorld(offset_);
    bounds_ = Bounds(Vector3{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, z}, Vector3{hi.x - lo.x, hi.y - lo.y, 0});
    aabb_.lowerBound = b2Vec2(lo.x, lo.y);
    aabb_.upperBound = b2Vec2(hi.x, hi.y);

    syncedNodeVersion_ = nodeVersion;
    syncedShapeVersion_ = shapeVersion_;
    proxyStale_ = true;
    return true;
}

Bounds Collider2D::bounds() const {
    Refresh();
    return bounds_;
}

float Collider2D::depth() const {
    Refresh();
    return bounds_.center.z;
}

const std::vector<ColliderShape>& Collider2D::worldShapes() const {
    Refresh();
    return shapes_;
}

bool Collider2D::OverlapPoint(Vector2 p) const {
    if (!world_) return false;
    for (auto& s : worldShapes())
        if (s.Contains(p)) return true;
    return false;
}

}  // namespace platform
