#pragma once
#include <functional>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "play/engine/input/i_user_input_press.h"
#include "props/rides/zov_game_machine.h"

// The train ride's coin button: with a coin in its slot, each release calls the train.
class ZovTrainButtonTrigger : public ZovGameMachine, public IUserInputPress {
    QLLBY_COMPONENT(ZovTrainButtonTrigger)

public:
    void Describe(platform::Fields& f) override;
    void AfterInitComponent() override;
    void OnStartPress() override;
    void OnPress(float) override {}
    void OnReleasePress() override;

    platform::Ref<platform::Node> m_button;
    platform::Vector2 m_onPressScale{1, 0.8f};
    std::vector<std::function<void()>> OnPressTrigger;

private:
    platform::Vector3 m_defaultScale{1, 1, 1};
};
