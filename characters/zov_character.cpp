#include "characters/zov_character.h"

#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(ZovCharacter);
