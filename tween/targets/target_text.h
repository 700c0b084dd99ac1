#pragma once
#include <string>

#include "platform/core/object.h"
#include "tween/targets/i_tween_target.h"
#include "tween/targets/i_tween_target_data.h"

namespace platform {
class Node;
class Text;
}  // namespace platform

// A UI text: a number tween shows its value as a whole number; colour and fade write the text
// colour, the alpha unclamped.
class TargetText : public ITweenTarget<TweenNumberData>,
                   public ITweenTarget<TweenColorData>,
                   public ITweenTarget<TweenFadeData> {
public:
    explicit TargetText(platform::Node* sceneObject);

    // Number tweens never read their target: the record comes back as it was.
    TweenNumberData& GetTargetData(TweenNumberData& data) override { return data; }
    void SetTargetData(TweenNumberData& data) override;
    TweenColorData& GetTargetData(TweenColorData& data) override;
    void SetTargetData(TweenColorData& data) override;
    TweenFadeData& GetTargetData(TweenFadeData& data) override;
    void SetTargetData(TweenFadeData& data) override;
    bool HasPart() const override { return m_text.Get() != nullptr; }

    // The value rounded half away from zero, without decimals; "0" rather than "-0".
    static std::string FormatWhole(float value);

private:
    platform::Ref<platform::Text> m_text;
};
