/*
 * Looks up the owner's TemplatePath once at initialisation and returns its m_path on request. An
 * empty string is the answer when there is no owner or no such component.
 */
#include "props/general/zov_wrapable_gift.h"

#include "platform/data/component_registry.h"
#include "play/engine/objects/zov_object.h"
#include "play/persistence/template_path.h"

QLLBY_REGISTER_COMPONENT(ZovWrapableGift);

void ZovWrapableGift::InitComponent(ISceneStarter*, ZovSceneController* sceneController) {
    InitActive(sceneController);
    ZovObject* owner = Owner();
    m_templatePath = owner ? owner->ComponentSystem().GetComponent<TemplatePath>() : nullptr;
}

std::string ZovWrapableGift::ObjectPath() const {
    const TemplatePath* path = m_templatePath.Get();
    return path ? path->m_path : std::string();
}
