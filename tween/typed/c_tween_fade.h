#pragma once
#include <string>
#include <vector>

#include "tween/typed/c_tween_base.h"
#include "tween/typed/fade_data.h"
#include "tween/targets/i_tween_target_data.h"

// Fades the target's alpha through its steps. With shouldFlipOnStart the alpha is first set to
// the opposite end of the last step (0 when it fades to 1 or more, else 1), so the fade always
// runs fully however the target was left.
class CTweenFade : public CTweenBase<TweenFadeData> {
public:
    CTweenFade(std::string id, TargetType targetType, platform::Node* sceneObject, std::vector<FadeData> steps,
               const LoopData& loop, bool shouldFlipOnStart);
    // Linear.
    CTweenFade(platform::Node* sceneObject, float alpha, float duration, TargetType targetType, bool shouldFlipOnStart);
    CTweenFade(platform::Node* sceneObject, float alpha, float duration, float delay, Easing ease,
               TargetType targetType);
    CTweenFade(TargetType targetType, platform::Node* sceneObject, const FadeData& step);
    CTweenFade(std::string id, TargetType targetType, platform::Node* sceneObject, std::vector<FadeData> steps,
               bool shouldFlipOnStart);
    CTweenFade(TargetType targetType, platform::Node* sceneObject, std::vector<FadeData> steps, bool shouldFlipOnStart);

    // Replaces the steps, the loop and the flip setting.
    void Init(std::vector<FadeData> steps, const LoopData& loop, bool flipOnStart);
    void Play() override;

    const std::vector<FadeData>& steps() const { return m_data; }
    bool shouldFlipOnStart() const { return m_shouldFlipOnStart; }

private:
    std::vector<FadeData> m_data;
    bool m_shouldFlipOnStart = false;
};
