/*
 * Groups the handlers that answer input on an object: at most one each for drag and press, and a
 * list for taps.
 */
#pragma once
#include <vector>

#include "platform/core/object.h"
#include "play/engine/input/i_user_input_drag.h"
#include "play/engine/input/i_user_input_press.h"
#include "play/engine/input/i_user_input_tap.h"

// The input handlers of one play object.
struct AllUserInputData {
    platform::Ref<IUserInputDrag> m_dragInput;
    platform::Ref<IUserInputPress> m_pressInput;
    std::vector<platform::Ref<IUserInputTap>> m_tapInput;
};
