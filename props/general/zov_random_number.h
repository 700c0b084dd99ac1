#pragma once
#include <vector>

#include "play/engine/components/zov_component_active.h"
#include "props/general/random_number_event.h"

// Turns events into numbered ones: a matching event is answered with its prefix and a number
// drawn from the entry's range.
class ZovRandomNumber : public ZovComponentActive {
    QLLBY_COMPONENT(ZovRandomNumber)

public:
    static constexpr const char* kStartEvent = "ev_startrandom";

    void Describe(platform::Fields& f) override;
    void OnStartGame() override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    // From min to max inclusive, from a freshly seeded generator; min when max is below min.
    static int GetRandom(int min, int max);

    std::vector<RandomNumberEvent> m_randomNumberEvs;
    bool m_randomOnStart = false;
    int m_minNumber = 0;
    int m_maxNumber = 0;

private:
    void SendNumbered(const BaseSenderEv& prefix, int min, int max);
};
