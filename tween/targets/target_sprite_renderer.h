#pragma once
#include "platform/core/object.h"
#include "tween/targets/i_tween_target.h"
#include "tween/targets/i_tween_target_data.h"
#include "tween/targets/target_transform.h"

namespace platform {
class Node;
class SpriteRenderer;
}  // namespace platform

// A sprite renderer and its transform. Making the target gives the object a renderer when it has
// none. Move, rotation and scale act on the transform as TargetTransform does; fade and colour
// write the renderer's colour unclamped.
class TargetSpriteRenderer : public ITweenTarget<TweenMoveData>,
                             public ITweenTarget<TweenRotationData>,
                             public ITweenTarget<TweenScaleData>,
                             public ITweenTarget<TweenFadeData>,
                             public ITweenTarget<TweenColorData> {
public:
    explicit TargetSpriteRenderer(platform::Node* sceneObject);

    TweenMoveData& GetTargetData(TweenMoveData& data) override { return m_trans.GetTargetData(data); }
    void SetTargetData(TweenMoveData& data) override { m_trans.SetTargetData(data); }
    TweenRotationData& GetTargetData(TweenRotationData& data) override { return m_trans.GetTargetData(data); }
    void SetTargetData(TweenRotationData& data) override { m_trans.SetTargetData(data); }
    TweenScaleData& GetTargetData(TweenScaleData& data) override { return m_trans.GetTargetData(data); }
    void SetTargetData(TweenScaleData& data) override { m_trans.SetTargetData(data); }
    TweenFadeData& GetTargetData(TweenFadeData& data) override;
    void SetTargetData(TweenFadeData& data) override;
    TweenColorData& GetTargetData(TweenColorData& data) override;
    void SetTargetData(TweenColorData& data) override;
    bool HasPart() const override { return m_sprt.Get() != nullptr && m_trans.HasPart(); }

private:
    platform::Ref<platform::SpriteRenderer> m_sprt;
    TargetTransform m_trans;
};
