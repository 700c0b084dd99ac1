#include "app/shell/confirmation_panel.h"

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

QLLBY_REGISTER_COMPONENT(ConfirmationPanel);

void ConfirmationPanel::Describe(platform::Fields& f) {
    f.Field("m_message", m_message);
    f.Field("m_buttonConfirm", m_buttonConfirm);
}

void ConfirmationPanel::Init() {
    // A second call would make every button report its choice twice.
    if (m_initialised) return;
    m_initialised = true;
    platform::Ref<ConfirmationPanel> self(this);
    for (size_t i = 0; i < m_buttonConfirm.size(); ++i) {
        platform::Button* button = m_buttonConfirm[i].Get();
        if (!button) continue;
        const int choice = static_cast<int>(i);
        button->onClick().AddListener([self, choice] {
            if (ConfirmationPanel* panel = self.Get()) panel->OnChoose(choice);
        });
    }
}

void ConfirmationPanel::SetMessage(const std::string& text) {
    if (platform::Text* message = m_message.Get()) message->SetText(text);
}

void ConfirmationPanel::SetChoice(const std::vector<std::string>& labels) {
    for (size_t i = 0; i < m_buttonConfirm.size() && i < labels.size(); ++i) {
        platform::Button* button = m_buttonConfirm[i].Get();
        platform::Text* label = button ? button->node()->GetComponentInChildren<platform::Text>(true) : nullptr;
        if (label) label->SetText(labels[i]);
    }
}
