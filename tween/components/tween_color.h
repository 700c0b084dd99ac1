#pragma once
#include <memory>
#include <vector>

#include "tween/typed/c_tween_color.h"
#include "tween/typed/color_data.h"
#include "tween/components/tween_component.h"

// Tints the tween object's renderer, image or text through authored colour steps.
class TweenColor : public TweenComponent<CTweenColor> {
    QLLBY_COMPONENT(TweenColor)

public:
    void Describe(platform::Fields& f) override;

    std::vector<ColorData> m_colorData;

protected:
    std::unique_ptr<CTweenColor> Build(platform::Node* tweenObject) const override;
};
