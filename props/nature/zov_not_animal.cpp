/*
 * Registers ZovNotAnimal with the component registry and adds no behaviour.
 */
#include "props/nature/zov_not_animal.h"

#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(ZovNotAnimal);
