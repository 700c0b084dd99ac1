#pragma once
#include <vector>

#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/base_receiver_ev.h"

class CharacterUIController;
class ZovCharacter;

// Writes the design on show when the screen's save button sends its event.
class CharacterUISaveCustomization : public ZovComponentActive {
    QLLBY_COMPONENT(CharacterUISaveCustomization)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void SaveCharacter();

    // The first target whose node is active in the hierarchy: the section on show.
    ZovCharacter* ShownTarget() const;

    std::vector<platform::Ref<ZovCharacter>> m_targetSaveCharacter;
    BaseReceiverEv m_onSaveEvent;

protected:
    platform::Ref<CharacterUIController> m_controller;
};
