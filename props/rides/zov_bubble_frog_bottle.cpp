/*
 * Gives the frog's bubbles their picture by listing m_bubbleImage after the base fields in
 * Describe.
 */
#include "props/rides/zov_bubble_frog_bottle.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite.h"

QLLBY_REGISTER_COMPONENT(ZovBubbleFrogBottle);

void ZovBubbleFrogBottle::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_bubbleImage);
}
