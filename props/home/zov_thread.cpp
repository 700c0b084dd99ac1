/*
 * Registers the thread component and adds its colour id to the described fields.
 */
#include "props/home/zov_thread.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovThread);

void ZovThread::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_colorID);
}
