/*
 * Gives the flat box an orthographic camera covers: size 5 on a 1920x1080 screen gives about 17.78
 * by 10. A null camera gives a default box.
 */
#include "framework/ext/render/camera_extensions.h"

#include "platform/render/screen.h"

platform::Bounds CameraExtensions::OrthoBounds(const platform::Camera* camera) {
    if (!camera) return {};
    const float w = static_cast<float>(platform::Screen::width());
    const float h = static_cast<float>(platform::Screen::height());
    const float aspect = h > 0 ? w / h : 1.0f;
    const float size = camera->orthographicSize();
    return platform::Bounds(camera->node()->position(), platform::Vector3{2 * size * aspect, 2 * size, 0});
}
