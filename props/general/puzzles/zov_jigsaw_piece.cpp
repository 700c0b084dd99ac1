/*
 * Registers the jigsaw piece and adds its number to the fields the base class describes.
 */
#include "props/general/puzzles/zov_jigsaw_piece.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovJigsawPiece);

void ZovJigsawPiece::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_jigsawID);
}
