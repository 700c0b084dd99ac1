#pragma once
#include <string>
#include <vector>

#include "play/engine/components/i_active_component.h"
#include "play/engine/components/i_component_saveable.h"
#include "play/engine/components/zov_component_base.h"
#include "play/engine/events/activator_ev.h"

class ZovGameController;

// The base of every component that takes part in scene events. An inactive component still
// receives events, so that an activator entry can switch it on; subclasses first call
// OnReceiveEvent of this class, then stop when not active, then test their own receivers.
class ZovComponentActive : public ZovComponentBase, public IActiveComponent, public IComponentSaveable {
public:
    void Describe(platform::Fields& f) override;

    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override {}
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;
    void ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) override;

    bool IsActive() const final { return m_isActive; }
    void SetIsActive(bool active) final { m_isActive = active; }
    void BroadcastEvent(BaseSenderEv& ev) final;
    void ComponentLoad(const ComponentData& data) final;
    IComponentSaveable* SaveableFace() final { return this; }

    ZovSceneController* SceneController() const;
    // The scene's game controller; null in scenes without one (menus, the character screen) and
    // before set-up.
    ZovGameController* GameController() const;

    bool m_isInactive = false;
    std::vector<ActivatorEv> m_activateEvs;

protected:
    // The part of InitComponent that subclasses with their own initialisation repeat.
    void InitActive(ZovSceneController* sceneController);

private:
    bool m_isActive = true;
    platform::Ref<ZovSceneController> m_sceneController;
};
