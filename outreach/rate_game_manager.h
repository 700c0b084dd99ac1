#pragma once
#include "framework/engine/i_system.h"
#include "platform/core/behaviour.h"

// Asks the child's grown-up to rate the app after enough scene changes, until rating is
// stopped for good.
class RateGameManager : public platform::Behaviour, public ISystem {
    QLLBY_COMPONENT(RateGameManager)

public:
    void Describe(platform::Fields& f) override;
    void InitSystem() override {}
    void StartSystem(RuvoEngine*) override {}
    void UpdateSystem(float) override {}
    void OnChangeScene(int) override {}

    bool IsExceedCounter() const { return m_counter >= m_showCounter; }
    bool IsStopShowRate() const { return m_stopShowRate; }
    // Nothing when rating is stopped, or when checkCounter is set and the count is short.
    void Show(bool checkCounter);
    void AddCount() { ++m_counter; }
    int Counter() const { return m_counter; }
    int ShownCount() const { return m_shownCount; }

    bool m_checkCounterOnChangeScene = false;
    int m_showCounter = 5;
    bool m_stopShowRate = false;

private:
    int m_counter = 0;
    int m_shownCount = 0;
};
