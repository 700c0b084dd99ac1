#pragma once
#include "platform/core/object.h"
#include "tween/targets/i_tween_target.h"
#include "tween/targets/i_tween_target_data.h"

namespace platform {
class Node;
class RectTransform;
}  // namespace platform

// A UI rectangle: its anchored position, its local z angle within (-180, 180], and its local
// scale (written as (x, y, 0), the UI convention).
class TargetRectTransform : public ITweenTarget<TweenMoveData>,
                            public ITweenTarget<TweenRotationData>,
                            public ITweenTarget<TweenScaleData> {
public:
    explicit TargetRectTransform(platform::Node* sceneObject);

    TweenMoveData& GetTargetData(TweenMoveData& data) override;
    void SetTargetData(TweenMoveData& data) override;
    TweenRotationData& GetTargetData(TweenRotationData& data) override;
    void SetTargetData(TweenRotationData& data) override;
    TweenScaleData& GetTargetData(TweenScaleData& data) override;
    void SetTargetData(TweenScaleData& data) override;
    bool HasPart() const override { return m_rectTransform.Get() != nullptr; }

private:
    platform::Ref<platform::RectTransform> m_rectTransform;
};
