/*
 * Turns colour steps into a segment chain. The constructors funnel into the one that stores steps
 * and loop, and nothing runs until Play. Play reads the target's present colour, fixes the start
 * and end of each step in advance and hands the chain to CTween.
 */
#include "tween/typed/c_tween_color.h"

#include <utility>

#include "framework/ext/value/color_ext.h"
#include "platform/core/node.h"
#include "tween/targets/tween_target_ext.h"
#include "tween/typed/tween_lerp_data.h"

using platform::Color;
using platform::Node;

namespace {
std::string NameOf(const Node* n) { return n ? n->name() : std::string(); }
}  // namespace

CTweenColor::CTweenColor(std::string id, TargetType targetType, Node* sceneObject, std::vector<ColorData> steps,
                         const LoopData& loop)
    : CTweenBase(std::move(id), targetType, sceneObject, loop), m_data(std::move(steps)) {}

CTweenColor::CTweenColor(Node* sceneObject, const Color& color, float duration, float delay, Easing ease,
                         TargetType targetType)
    : CTweenColor(NameOf(sceneObject), targetType, sceneObject,
                  {ColorData(color, TweenData(ease, TimeData(duration, delay)))}, LoopData()) {}

CTweenColor::CTweenColor(std::string id, TargetType targetType, Node* sceneObject, std::vector<ColorData> steps)
    : CTweenColor(std::move(id), targetType, sceneObject, std::move(steps), LoopData()) {}

void CTweenColor::Play() {
    const std::vector<float>& now = m_tween.GetValues();
    std::vector<float> current{TweenTargetExt::At(now, 0), TweenTargetExt::At(now, 1), TweenTargetExt::At(now, 2),
                               TweenTargetExt::At(now, 3)};
    std::vector<TweenLerpData> segments;
    segments.reserve(m_data.size());
    for (const ColorData& step : m_data) {
        std::vector<float> end = ColorExt::ToFloats(step.m_color);
        // By offsets each channel, alpha included, from the previous step's end: red 0.5 with two
        // By steps of 0.2 runs 0.5 to 0.7, then 0.7 to 0.9. Nothing is clamped here, and current
        // must hold at least as many values as end.
        if (step.m_tween.m_tweenType == TweenType::By)
            for (size_t i = 0; i < end.size(); ++i) end[i] += current[i];
        // Copies end, because the next line moves it into current.
        segments.emplace_back(current, end, step.m_tween);
        current = std::move(end);
    }
    m_tween.Play(std::move(segments), m_loop);
}
