/*
 * A null camera sees nothing; otherwise the camera itself decides.
 */
#include "framework/ext/render/bounds_extensions.h"

bool BoundsExtensions::IsVisibleFrom(const platform::Bounds& bounds, const platform::Camera* camera) {
    return camera && camera->IsVisible(bounds);
}
