#pragma once
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/data/callback_list.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

// A message, a row of buttons and one choice event: a button's place in the row is its choice.
class ConfirmationPanel : public platform::Behaviour {
    QLLBY_COMPONENT(ConfirmationPanel)

public:
    using ConfirmationEvent = platform::CallbackList<int>;

    void Describe(platform::Fields& f) override;
    // Wires the buttons once; later calls change nothing.
    void Init();
    void OnChoose(int choice);
    void SetMessage(const std::string& text);
    void SetChoice(const std::vector<std::string>& labels);

    ConfirmationEvent m_onConfirmed;
    platform::Ref<platform::Text> m_message;
    std::vector<platform::Ref<platform::Button>> m_buttonConfirm;

private:
    bool m_wired = false;
};
