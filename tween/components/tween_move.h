#pragma once
#include <memory>
#include <vector>

#include "tween/typed/c_tween_move.h"
#include "tween/typed/move_data.h"
#include "tween/components/tween_component.h"

// Moves the tween object through authored steps (position of its transform or UI rectangle).
class TweenMove : public TweenComponent<CTweenMove> {
    QLLBY_COMPONENT(TweenMove)

public:
    void Describe(platform::Fields& f) override;

    std::vector<MoveData> m_moveData;

protected:
    std::unique_ptr<CTweenMove> Build(platform::Node* tweenObject) const override;
};
