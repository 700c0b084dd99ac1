/*
 * Exposes the replacement picture as the marker's single data field.
 */
#include "props/rides/zov_xray_forbidden.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite.h"

QLLBY_REGISTER_COMPONENT(ZovXrayForbidden);

void ZovXrayForbidden::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_forbiddenReplacement); }
