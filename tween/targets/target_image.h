/*
 * Lets one UI image serve five kinds of tween. The record type passed in picks the overload: move,
 * rotation and scale are forwarded to an inner rectangle target, while fade and colour work on the
 * image itself. Both parts come from the same scene object but are held through separate
 * references.
 */
#pragma once
#include "platform/core/object.h"
#include "tween/targets/i_tween_target.h"
#include "tween/targets/i_tween_target_data.h"
#include "tween/targets/target_rect_transform.h"

namespace platform {
class Image;
class Node;
}  // namespace platform

// A UI image: move, rotation and scale act on its rectangle as TargetRectTransform does; fade
// writes the alpha clamped into [0, 1] (the only clamping target), colour the channels as given.
class TargetImage : public ITweenTarget<TweenMoveData>,
                    public ITweenTarget<TweenRotationData>,
                    public ITweenTarget<TweenScaleData>,
                    public ITweenTarget<TweenFadeData>,
                    public ITweenTarget<TweenColorData> {
public:
    explicit TargetImage(platform::Node* sceneObject);

    // The forwarding calls need no check of their own, because the rectangle target tests its
    // reference on each access and returns the same record it was given.
    TweenMoveData& GetTargetData(TweenMoveData& data) override { return m_rect.GetTargetData(data); }
    void SetTargetData(TweenMoveData& data) override { m_rect.SetTargetData(data); }
    TweenRotationData& GetTargetData(TweenRotationData& data) override { return m_rect.GetTargetData(data); }
    void SetTargetData(TweenRotationData& data) override { m_rect.SetTargetData(data); }
    TweenScaleData& GetTargetData(TweenScaleData& data) override { return m_rect.GetTargetData(data); }
    void SetTargetData(TweenScaleData& data) override { m_rect.SetTargetData(data); }
    TweenFadeData& GetTargetData(TweenFadeData& data) override;
    void SetTargetData(TweenFadeData& data) override;
    TweenColorData& GetTargetData(TweenColorData& data) override;
    void SetTargetData(TweenColorData& data) override;
    // Only the image is asked about: an object with a rectangle but no image counts as lacking its
    // part, even for a move, rotation or scale tween.
    bool HasPart() const override { return m_image.Get() != nullptr; }

private:
    platform::Ref<platform::Image> m_image;
    TargetRectTransform m_rect;
};
