#pragma once
#include <array>
#include <vector>

#include "platform/core/bounds.h"
#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/quaternion.h"
#include "platform/core/vector3.h"
#include "platform/data/enum_names.h"

namespace platform {

class Fields;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// A plane as normal · p + distance = 0; the frustum's normals point inwards.
struct Plane {
    Vector3 normal;
    float distance = 0;
    float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
};

// World → camera, viewport and screen points through one camera, with its placement and the
// screen size read once. The camera's own conversions go through it, so a renderer that holds one
// for a pass places every vertex to the same bit.
struct CameraProjection {
    bool placed = false;  // false: the camera has no node, camera space is world space
    Quaternion inverseRotation;
    Vector3 position;
    float halfWidth = 1, halfHeight = 1;
    float pixelWidth = 1, pixelHeight = 1;

    Vector3 ToCamera(const Vector3& world) const { return placed ? inverseRotation * (world - position) : world; }
    Vector3 ToViewport(const Vector3& world) const {
        const Vector3 v = ToCamera(world);
        return Vector3{v.x / halfWidth * 0.5f + 0.5f, v.y / halfHeight * 0.5f + 0.5f, v.z};
    }
    Vector3 ToScreen(const Vector3& world) const {
        const Vector3 v = ToViewport(world);
        return Vector3{v.x * pixelWidth, v.y * pixelHeight, v.z};
    }
};

// An orthographic camera looking along its node's forward (+z unrotated). orthographicSize is half
// the view height in world units; the width is 2 · size · aspect, aspect following the screen until
// set. Screen points are pixels with the origin at the bottom left and y up; their z is the
// distance in front of the camera. Viewport (0, 0) is bottom left, (1, 1) top right. Only what lies
// between the near and far planes is seen (and drawn), as in any engine: a camera at z = -10 sees
// sprites at z = 0. Cameras draw in depth order, each the layers of its culling mask.
class Camera : public Component {
    QLLBY_COMPONENT(Camera)

public:
    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras on active nodes, in the order they were enabled.
    static std::vector<Camera*> allCameras();

    float orthographicSize() const { return size_; }
    void SetOrthographicSize(float size) { size_ = size; }
    bool orthographic() const { return true; }
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0; }
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    const Color& backgroundColor() const { return background_; }
    void SetBackgroundColor(const Color& c) { background_ = c; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float v) { near_ = v; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float v) { far_ = v; }

    // The screen size, never 0.
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // World point → camera space (x right, y up, z forward).
    Vector3 WorldToCameraPoint(const Vector3& world) const;
    CameraProjection projection() const;

    // Left, right, bottom, top, near, far.
    std::array<Plane, 6> CalculateFrustumPlanes() const;
    // False only when the box lies wholly outside one plane (touching counts as inside).
    static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);
    bool IsVisible(const Bounds& bounds) const { return TestPlanesAABB(CalculateFrustumPlanes(), bounds); }

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float size_ = 5.0f;
    float aspect_ = 0;  // 0: follow the screen
    float depth_ = 0;
    int cullingMask_ = -1;
    Color background_{49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 1.0f};
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    float near_ = 0.3f;
    float far_ = 1000.0f;
};

}  // namespace platform

QLLBY_ENUM_NAMES(platform::CameraClearFlags, {"SolidColor", 0}, {"Depth", 1}, {"Nothing", 2});
