/*
 * Stores and returns the component's owner, here where ZovObject's full definition is included.
 */
#include "play/engine/components/zov_component_base.h"

#include "play/engine/objects/zov_object.h"

ZovObject* ZovComponentBase::Owner() const { return m_owner.Get(); }
void ZovComponentBase::SetOwner(ZovObject* owner) { m_owner = owner; }
