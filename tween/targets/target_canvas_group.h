#pragma once
#include "platform/core/object.h"
#include "tween/targets/i_tween_target.h"
#include "tween/targets/i_tween_target_data.h"

namespace platform {
class CanvasGroup;
class Node;
}  // namespace platform

// A canvas group's alpha. Making the target gives the object a group when it has none. Below
// alpha 1 the group stops taking touches and raycasts; it takes them again once a write reaches
// 1 or more.
class TargetCanvasGroup : public ITweenTarget<TweenFadeData> {
public:
    explicit TargetCanvasGroup(platform::Node* sceneObject);

    TweenFadeData& GetTargetData(TweenFadeData& data) override;
    void SetTargetData(TweenFadeData& data) override;
    bool HasPart() const override { return m_canvasGroup.Get() != nullptr; }

private:
    platform::Ref<platform::CanvasGroup> m_canvasGroup;
};
