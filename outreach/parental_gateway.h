#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/ui/text.h"

class CTweenChainer;
class RuvoEngine;
class SfxManager;

// A panel that asks a grown-up for a year of birth, digit by digit, and runs its action only when
// the age it gives lies within the accepted range, so that a young child cannot pass it.
class ParentalGateway : public platform::Behaviour {
    QLLBY_COMPONENT(ParentalGateway)

public:
    ParentalGateway();
    ~ParentalGateway() override;
    void Describe(platform::Fields& f) override;

    // Reads this year of the device's local date and closes the gate; the action may be empty.
    virtual void InitParentalGateway(RuvoEngine* engine, std::function<void()> onConfirmValidAgeAction);
    // The owner calls it every frame.
    virtual void UpdateParentalGateway(float dt);
    // Runs the action, then closes the gate.
    virtual void OnConfirm();
    // Clears the digits and their fields.
    virtual void Reset();

    void OpenParentalGateway();
    void CloseParentalGateway();
    void OnInputNumber(int number);
    void RemoveNumber();
    void ChangeConfirmValidAgeAction(std::function<void()> action) { m_onConfirmValidAgeAction = std::move(action); }
    // A refused year plays the failure tweens, and only their end clears the entry.
    void CheckYear();

    // The entered digits as a number; 0 when none.
    int YearNumber() const;
    const std::string& YearString() const { return m_yearString; }
    bool IsBusy() const { return m_isBusy; }
    int CurrentYear() const { return m_currentYear; }

    // One field per digit asked for.
    std::vector<platform::Ref<platform::Text>> m_texts;
    std::string m_onTweenFailed = "tw_failed";

private:
    void ShowDigits();

    platform::Ref<SfxManager> m_sfxManager;
    std::unique_ptr<CTweenChainer> m_tweener;
    std::function<void()> m_onConfirmValidAgeAction;
    std::string m_yearString;
    int m_currentYear = 0;
    bool m_isBusy = false;
};
