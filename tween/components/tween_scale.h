#pragma once
#include <memory>
#include <vector>

#include "tween/typed/c_tween_scale.h"
#include "tween/typed/scale_data.h"
#include "tween/components/tween_component.h"

// Scales the tween object's x and y through authored steps.
class TweenScale : public TweenComponent<CTweenScale> {
    QLLBY_COMPONENT(TweenScale)

public:
    void Describe(platform::Fields& f) override;

    std::vector<ScaleData> m_scaleData;

protected:
    std::unique_ptr<CTweenScale> Build(platform::Node* tweenObject) const override;
};
