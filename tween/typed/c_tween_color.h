/*
 * Declares a tween that keeps a list of colour steps and turns it into one chain on Play;
 * constructing it starts nothing.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "tween/typed/c_tween_base.h"
#include "tween/typed/color_data.h"
#include "tween/targets/i_tween_target_data.h"

// Tints the target's RGBA colour through its steps, channel by channel.
class CTweenColor : public CTweenBase<TweenColorData> {
public:
    CTweenColor(std::string id, TargetType targetType, platform::Node* sceneObject, std::vector<ColorData> steps,
                const LoopData& loop);
    // Makes a single step and uses the object's name as id, or an empty id when the object is
    // null.
    CTweenColor(platform::Node* sceneObject, const platform::Color& color, float duration, float delay, Easing ease,
                TargetType targetType);
    CTweenColor(std::string id, TargetType targetType, platform::Node* sceneObject, std::vector<ColorData> steps);

    void Play() override;

    const std::vector<ColorData>& steps() const { return m_data; }

private:
    std::vector<ColorData> m_data;
};
