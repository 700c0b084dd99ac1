#pragma once
#include <memory>

#include "tween/typed/c_tween_number.h"
#include "tween/typed/number_data.h"
#include "tween/components/tween_component.h"

// Counts a number on the tween object (a text) from m_numData.m_from to m_to.
class TweenNumber : public TweenComponent<CTweenNumber> {
    QLLBY_COMPONENT(TweenNumber)

public:
    void Describe(platform::Fields& f) override;

    NumberData m_numData;

protected:
    std::unique_ptr<CTweenNumber> Build(platform::Node* tweenObject) const override;
};
