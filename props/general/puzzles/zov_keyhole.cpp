/*
 * Registers the keyhole, whose open flag is set by its reader.
 */
#include "props/general/puzzles/zov_keyhole.h"

#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(ZovKeyhole);
