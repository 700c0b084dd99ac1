/*
 * Registers the marker behaviour so that authored state machines can use it.
 */
#include "characters/anim/character_sleep_behaviour.h"

QLLBY_REGISTER_STATE_MACHINE_BEHAVIOUR(CharacterSleepBehaviour);
