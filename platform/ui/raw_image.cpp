/*
 * Draws a texture as a single quad over the node's rectangle, or no quad without a RectTransform,
 * and describes its own fields after those of Graphic.
 */
#include "platform/ui/raw_image.h"

#include <cmath>

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/ui/rect_transform.h"

namespace platform {

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !texture_) return;
    // Collapsing the anchors first makes sizeDelta the whole size: a texture 256 wide with a UV
    // width of 0.5 becomes 128.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(Vector2{std::round(static_cast<float>(texture_->width()) * uv_.width),
                             std::round(static_cast<float>(texture_->height()) * uv_.height)});
}

void RawImage::BuildMesh(std::vector<RenderVertex>& v, std::vector<int>& idx, const Color& c) const {
    if (RectTransform* rt = rectTransform()) AddQuad(v, idx, rt->rect(), uv_, c);
}

void RawImage::Describe(Fields& f) {
    Graphic::Describe(f);
    f.Field("texture", texture_);
    f.Field("uvRect", uv_);
}

QLLBY_REGISTER_COMPONENT(RawImage);

}  // namespace platform
