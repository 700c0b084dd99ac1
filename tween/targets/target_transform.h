#pragma once
#include "platform/core/object.h"
#include "tween/targets/i_tween_target.h"
#include "tween/targets/i_tween_target_data.h"

namespace platform {
class Node;
}  // namespace platform

// A plain transform: local position x and y, local z angle within (-180, 180], local scale
// (read as [x, y, z], written from x and y with z = 1).
class TargetTransform : public ITweenTarget<TweenMoveData>,
                        public ITweenTarget<TweenRotationData>,
                        public ITweenTarget<TweenScaleData> {
public:
    explicit TargetTransform(platform::Node* sceneObject);

    TweenMoveData& GetTargetData(TweenMoveData& data) override;
    void SetTargetData(TweenMoveData& data) override;
    TweenRotationData& GetTargetData(TweenRotationData& data) override;
    void SetTargetData(TweenRotationData& data) override;
    TweenScaleData& GetTargetData(TweenScaleData& data) override;
    void SetTargetData(TweenScaleData& data) override;
    bool HasPart() const override { return m_transform.Get() != nullptr; }

private:
    platform::Ref<platform::Node> m_transform;
};
