/*
 * Describes a tile's node and note as fields.
 */
#include "props/rides/music_floor_prop.h"

#include "platform/core/node.h"
#include "platform/data/fields.h"

void MusicFloorProp::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_tone, m_toneSfx); }
