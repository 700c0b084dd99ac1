/*
 * Describes an entry's picture and pool as fields; m_objects is not among them.
 */
#include "props/food/machine_tap_creator_data.h"

#include "platform/core/node.h"
#include "platform/data/fields.h"
#include "platform/render/sprite.h"
#include "play/engine/objects/zov_object.h"

void MachineTapCreatorData::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_sprite, m_pool); }
