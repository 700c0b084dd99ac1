#pragma once
#include <string>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"

class TemplatePath;

// An object the gift wrapper can put into a box.
class ZovWrapableGift : public ZovComponentActive {
    QLLBY_COMPONENT(ZovWrapableGift)

public:
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    std::string ObjectPath() const;

private:
    platform::Ref<TemplatePath> m_templatePath;
};
