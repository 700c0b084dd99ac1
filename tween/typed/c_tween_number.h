#pragma once
#include <string>

#include "tween/typed/c_tween_base.h"
#include "tween/targets/i_tween_target_data.h"
#include "tween/typed/number_data.h"

// Counts a number from m_from to m_to in one segment; the target's own value is never read.
class CTweenNumber : public CTweenBase<TweenNumberData> {
public:
    CTweenNumber(std::string id, TargetType targetType, platform::Node* sceneObject, const NumberData& data,
                 const LoopData& loop);
    CTweenNumber(std::string id, TargetType targetType, platform::Node* sceneObject, const NumberData& data);

    void Play() override;

    const NumberData& data() const { return m_data; }

private:
    NumberData m_data;
};
