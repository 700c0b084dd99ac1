/*
 * Turns clicks on a row of buttons into one event that carries the clicked button's index, and
 * writes the message and the button labels. Init has to run before a click can count, as it adds
 * the listeners that lead to OnChoose.
 */
#include "app/shell/confirmation_panel.h"

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ConfirmationPanel);

void ConfirmationPanel::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_onConfirmed, m_message, m_buttonConfirm);
}

void ConfirmationPanel::Init() {
    if (m_wired) return;
    m_wired = true;
    platform::Ref<ConfirmationPanel> self(this);
    for (size_t i = 0; i < m_buttonConfirm.size(); ++i) {
        platform::Button* button = m_buttonConfirm[i].Get();
        // An empty slot is skipped but keeps its index: with only slots 0 and 2 filled, the second
        // visible button still reports 2.
        if (!button) continue;
        const int choice = static_cast<int>(i);
        button->onClick().AddListener([self, choice] {
            if (auto* panel = self.Get()) panel->OnChoose(choice);
        });
    }
}

void ConfirmationPanel::OnChoose(int choice) {
    if (m_onConfirmed.GetPersistentEventCount() > 0 || m_onConfirmed.listenerCount() > 0) m_onConfirmed.Invoke(choice);
}

void ConfirmationPanel::SetMessage(const std::string& text) {
    if (auto* message = m_message.Get()) message->SetText(text);
}

void ConfirmationPanel::SetChoice(const std::vector<std::string>& labels) {
    // Labels pair with buttons by position; surplus buttons keep their text and surplus labels are
    // dropped.
    for (size_t i = 0; i < m_buttonConfirm.size() && i < labels.size(); ++i) {
        platform::Button* button = m_buttonConfirm[i].Get();
        if (!button || !button->node()) continue;
        if (auto* text = button->node()->GetComponentInChildren<platform::Text>(true)) text->SetText(labels[i]);
    }
}
