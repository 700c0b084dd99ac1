/*
 * Collects a year of birth from number buttons and runs a stored action if the resulting age is
 * accepted. InitParentalGateway must come first, as it supplies the current year, the tweener and
 * the action. Each digit goes into m_yearString and is mirrored into the text fields; the digit
 * that fills the last field triggers CheckYear. An accepted year confirms and closes the gate,
 * while a refused one plays tweens that need UpdateParentalGateway to advance.
 */
#include "outreach/parental_gateway.h"

#include <cstdint>
#include <limits>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/device/clock.h"
#include "play/content/constants.h"
#include "tween/chain/c_tween_chainer.h"

QLLBY_REGISTER_COMPONENT(ParentalGateway);

namespace {
using platform::ComponentRegistry;
// The && chain stops at the first registration that returns false, leaving the later names
// unregistered.
[[maybe_unused]] const bool kGateMethods =
    ComponentRegistry::RegisterMethod<ParentalGateway>("OpenParentalGateway", &ParentalGateway::OpenParentalGateway) &&
    ComponentRegistry::RegisterMethod<ParentalGateway>("CloseParentalGateway",
                                                       &ParentalGateway::CloseParentalGateway) &&
    ComponentRegistry::RegisterMethod<ParentalGateway>("OnInputNumber", &ParentalGateway::OnInputNumber) &&
    ComponentRegistry::RegisterMethod<ParentalGateway>("RemoveNumber", &ParentalGateway::RemoveNumber);

constexpr const char* kButtonSfx = "button";
}  // namespace

// Defined here, where CTweenChainer is a complete type, as the unique_ptr member needs.
ParentalGateway::ParentalGateway() = default;
ParentalGateway::~ParentalGateway() = default;

void ParentalGateway::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_texts, m_onTweenFailed); }

void ParentalGateway::InitParentalGateway(RuvoEngine* engine, std::function<void()> onConfirmValidAgeAction) {
    m_sfxManager = FindManager<SfxManager>(engine);
    m_currentYear = platform::Clock::LocalNow().year;
    node()->SetActive(false);
    m_tweener = std::make_unique<CTweenChainer>();
    m_tweener->Add(node(), true);
    m_onConfirmValidAgeAction = std::move(onConfirmValidAgeAction);
}

void ParentalGateway::UpdateParentalGateway(float dt) {
    if (m_tweener) m_tweener->Update(dt);
}

void ParentalGateway::OpenParentalGateway() {
    m_isBusy = false;
    node()->SetActive(true);
}

void ParentalGateway::CloseParentalGateway() {
    Reset();
    node()->SetActive(false);
}

void ParentalGateway::OnInputNumber(int number) {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(kButtonSfx);
    // A full entry takes no more digits, which also blocks input while a refused year is still
    // displayed.
    if (m_yearString.size() >= m_texts.size()) return;
    // A button wired with anything but one digit would put the fields out of step with the entry.
    if (number < 0 || number > 9) {
        platform::Log::Warning("ParentalGateway on ", node()->name(), ": ", number, " is not a digit; ignored");
        return;
    }
    m_yearString += static_cast<char>('0' + number);
    ShowDigits();
    if (m_yearString.size() == m_texts.size()) CheckYear();
}

void ParentalGateway::RemoveNumber() {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(kButtonSfx);
    // While busy, the refused year stays whole until the failure tweens end.
    if (m_yearString.empty() || m_isBusy) return;
    m_yearString.pop_back();
    ShowDigits();
}

// Rewrites every field, so removed digits vanish too: with four fields and the entry "19" they
// show "1", "9", empty, empty.
void ParentalGateway::ShowDigits() {
    for (size_t k = 0; k < m_texts.size(); ++k)
        if (platform::Text* text = m_texts[k].Get())
            text->SetText(k < m_yearString.size() ? std::string(1, m_yearString[k]) : std::string());
}

int ParentalGateway::YearNumber() const {
    // More digits than an int holds read as the largest year, which no age range accepts.
    int64_t year = 0;
    // Builds the value from the left, so "1990" passes through 1, 19, 199 and 1990. The 64-bit
    // total lets the limit be tested before it is narrowed to int.
    for (char digit : m_yearString) {
        year = year * 10 + (digit - '0');
        if (year > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    }
    return static_cast<int>(year);
}

void ParentalGateway::CheckYear() {
    m_isBusy = true;
    // Only years are compared, so the age may be one too high before the birthday: 2020 minus 1990
    // gives 30 all year. Both limits are themselves accepted.
    const int64_t age = int64_t{m_currentYear} - YearNumber();
    if (age < Constants::MINIMAL_AGE || age > Constants::MAXIMUM_AGE) {
        // The tweens can outlast this component, so the callback holds a Ref and checks it before
        // touching members.
        platform::Ref<ParentalGateway> self(this);
        if (m_tweener)
            m_tweener->PlayExistingTween(m_onTweenFailed, [self] {
                if (!self) return;
                self->m_isBusy = false;
                self->Reset();
            });
        return;
    }
    OnConfirm();
    m_isBusy = false;
}

void ParentalGateway::OnConfirm() {
    // The action runs before closing clears the digits, so it can still read YearNumber.
    if (m_onConfirmValidAgeAction) m_onConfirmValidAgeAction();
    CloseParentalGateway();
}

void ParentalGateway::Reset() {
    m_yearString.clear();
    ShowDigits();
}
