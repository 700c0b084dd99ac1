#pragma once
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

// A message with a row of buttons; a button's place in the row is the choice it reports.
class ConfirmationPanel : public platform::Behaviour {
    QLLBY_COMPONENT(ConfirmationPanel)

public:
    using ConfirmationEvent = platform::Event<int>;

    void Describe(platform::Fields& f) override;
    void Init();
    void OnChoose(int choice) { m_onConfirmed.Invoke(choice); }
    void SetMessage(const std::string& text);
    // Labels the buttons in order; buttons past the labels, or without a text, keep theirs.
    void SetChoice(const std::vector<std::string>& labels);

    ConfirmationEvent m_onConfirmed;
    platform::Ref<platform::Text> m_message;
    std::vector<platform::Ref<platform::Button>> m_buttonConfirm;

private:
    bool m_initialised = false;
};
