/*
 * Tracks the enabled cameras of the current App and converts points between world, camera,
 * viewport and screen space for an orthographic view. Points going to the screen pass through a
 * CameraProjection built from the node and the screen size; the way back undoes those steps using
 * size_ and aspect(). The frustum planes use the same half extents and feed the box test. The list
 * holds raw pointers, so a camera added in OnEnable must pass through OnDisable or OnDestroy
 * before it goes away.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/core/app.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/screen.h"

namespace platform {

namespace {
struct CameraList : App::ServiceBase {
    std::vector<Camera*> cameras;
};
// Null without a current App. Lookups pass false, so merely asking for cameras does not create the
// service.
CameraList* List(bool create) {
    App* app = App::Current();
    if (!app) return nullptr;
    auto* l = app->Service<CameraList>();
    if (!l && create) l = &app->AddService(std::make_unique<CameraList>());
    return l;
}
}  // namespace

Camera* Camera::main() {
    auto* l = List(false);
    if (!l) return nullptr;
    for (Camera* c : l->cameras)
        if (c->isActiveAndEnabled() && c->node()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (auto* l = List(false))
        for (Camera* c : l->cameras)
            if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

void Camera::OnEnable() {
    if (auto* l = List(true)) l->cameras.push_back(this);
}

void Camera::OnDisable() {
    if (auto* l = List(false)) std::erase(l->cameras, this);
}

// Erasing a camera that is no longer listed does nothing, so it does not matter whether OnDisable
// ran before.
void Camera::OnDestroy() { OnDisable(); }

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

float Camera::aspect() const {
    if (aspect_ > 0) return aspect_;
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

CameraProjection Camera::projection() const {
    CameraProjection p;
    if (const Node* n = node()) {
        p.placed = true;
        p.inverseRotation = Quaternion::Inverse(n->rotation());
        p.position = n->position();
    }
    // ToViewport divides by the half extents, so a size of 0 is swapped for a tiny one.
    p.halfHeight = size_ != 0 ? size_ : 1e-6f;
    p.halfWidth = p.halfHeight * aspect();
    p.pixelWidth = static_cast<float>(pixelWidth());
    p.pixelHeight = static_cast<float>(pixelHeight());
    return p;
}

Vector3 Camera::WorldToCameraPoint(const Vector3& world) const {
    const Node* n = node();
    if (!n) return world;
    // ToCamera reads just the placement, so the extents and screen size are left at their
    // defaults.
    CameraProjection p;
    p.placed = true;
    p.inverseRotation = Quaternion::Inverse(n->rotation());
    p.position = n->position();
    return p.ToCamera(world);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const { return projection().ToViewport(world); }

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float halfW = size_ * aspect();
    // With size 5 and aspect 2, viewport (1, 0.5, 10) becomes camera point (10, 0, 10); an
    // unrotated camera at (0, 0, -10) then gives world (10, 0, 0).
    const Vector3 v{(viewport.x - 0.5f) * 2.0f * halfW, (viewport.y - 0.5f) * 2.0f * size_, viewport.z};
    const Node* n = node();
    if (!n) return v;
    return n->position() + n->rotation() * v;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    return Vector3{screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    return Vector3{viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
                   viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return projection().ToScreen(world); }

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

std::array<Plane, 6> Camera::CalculateFrustumPlanes() const {
    const Node* n = node();
    const Quaternion q = n ? n->rotation() : Quaternion::identity();
    const Vector3 pos = n ? n->position() : Vector3::zero();
    const Vector3 right = q * Vector3::right(), up = q * Vector3::up(), fwd = q * Vector3::forward();
    const float halfW = size_ * aspect(), halfH = size_;
    // With an unrotated camera at x = 3 and halfW 10, the left plane gets distance 7, so points at
    // x = -7 lie exactly on it.
    auto plane = [&](const Vector3& inward, float offset) {
        // Points p with dot(inward, p - pos) >= offset are inside.
        return Plane{inward, -(Vector3::Dot(inward, pos) + offset)};
    };
    return {plane(right, -halfW), plane(right * -1.0f, -halfW), plane(up, -halfH), plane(up * -1.0f, -halfH),
            plane(fwd, near_),    plane(fwd * -1.0f, -far_)};
}

// One plane with even the farthest corner behind it settles the matter. A box that is outside only
// through a combination of planes still passes, so true means possibly visible.
bool Camera::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& b) {
    const Vector3 mn = b.min(), mx = b.max();
    for (const Plane& p : planes) {
        // The box corner farthest along the normal.
        const Vector3 far{p.normal.x >= 0 ? mx.x : mn.x, p.normal.y >= 0 ? mx.y : mn.y, p.normal.z >= 0 ? mx.z : mn.z};
        // The small slack keeps rounding from rejecting a box that just touches the plane.
        if (p.GetDistanceToPoint(far) < -1e-5f) return false;
    }
    return true;
}

void Camera::Describe(Fields& f) {
    f.Field("orthographicSize", size_);
    f.Field("depth", depth_);
    f.Field("cullingMask", cullingMask_);
    f.Field("backgroundColor", background_);
    f.Field("clearFlags", clearFlags_);
    f.Field("nearClipPlane", near_);
    f.Field("farClipPlane", far_);
    f.Field("aspect", aspect_);
}

QLLBY_REGISTER_COMPONENT(Camera);

}  // namespace platform
