/*
 * Registers the component and adds the film index to its base's described fields.
 */
#include "props/home/zov_film_photo.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovFilmPhoto);

void ZovFilmPhoto::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_filmIndex);
}
