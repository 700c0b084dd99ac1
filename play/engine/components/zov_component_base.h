#pragma once
#include <string>

#include "platform/core/behaviour.h"
#include "play/engine/components/i_component.h"

// The base of every play component. Its object gives it Owner at set-up and ComponentId (the
// class's simple name, which keys its save record) at initialisation.
class ZovComponentBase : public platform::Behaviour, public virtual IComponent {
public:
    const std::string& ComponentId() const override { return m_componentId; }
    void SetComponentId(std::string id) override { m_componentId = std::move(id); }
    platform::Component* ComponentFace() final { return this; }
    ZovObject* Owner() const override;
    void SetOwner(ZovObject* owner) override;

    void InitComponent(ISceneStarter* /*sceneStarter*/, ZovSceneController* /*sceneController*/) override {}
    void AfterInitComponent() override {}
    // Never called by the play engine.
    virtual void OnAwakeGame() {}
    void OnStartGame() override {}

private:
    std::string m_componentId;
    platform::Ref<ZovObject> m_owner;
};
