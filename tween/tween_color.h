#pragma once
#include <memory>
#include <vector>

#include "tween/c_tween_color.h"
#include "tween/color_data.h"
#include "tween/tween_component.h"

// Tints the tween object's renderer, image or text through authored colour steps.
class TweenColor : public TweenComponent<CTweenColor> {
    QLLBY_COMPONENT(TweenColor)

public:
    void Describe(platform::Fields& f) override;

    std::vector<ColorData> m_colorData;

protected:
    std::unique_ptr<CTweenColor> Build(platform::Node* tweenObject) const override;
};
