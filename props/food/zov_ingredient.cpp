/*
 * Registers the component and describes its one field, the ingredient index.
 */
#include "props/food/zov_ingredient.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovIngredient);

void ZovIngredient::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_ingredientIndex); }

