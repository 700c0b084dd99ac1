#pragma once
#include "platform/anim/state_machine_behaviour.h"

// Marks the sleeping states in authored state machines; it reacts to nothing.
class CharacterSleepBehaviour : public platform::StateMachineBehaviour {
    QLLBY_STATE_MACHINE_BEHAVIOUR(CharacterSleepBehaviour)
};
