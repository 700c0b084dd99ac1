#pragma once
#include <vector>

#include "platform/core/behaviour.h"
#include "play/engine/controllers/i_gameplay_overlay.h"

class ZovGameController;
class ZovObject;

// The play scene's overlay (buttons, character panel) and the play objects that live on it.
class ZovGameplayUI : public platform::Behaviour, public IGameplayOverlay {
    QLLBY_COMPONENT(ZovGameplayUI)

public:
    void Describe(platform::Fields& f) override;
    // Each play object under the overlay, inactive ones included, goes to the front of the list
    // in tree order, so they end up ahead of the others in reverse tree order.
    void OnAddObjOutsideGameContent(std::vector<ZovObject*>& objects) override;
    void SetGameController(ZovGameController* controller) override;
    platform::Node* CharPanel() const override { return m_charPanel.Get(); }
    // Bound to the press and release of the overlay's buttons: no touch reaches the scene
    // while one is held.
    void OnButtonPressed(bool isPressed) override;

    platform::Ref<ZovGameController> m_gameController;
    platform::Ref<platform::Node> m_charPanel;
};
