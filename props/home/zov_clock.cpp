/*
 * Shows local time on two hands or as text. OnStartGame picks the mode and draws at once;
 * UpdateComponent redraws each time the 60 s timer runs out.
 */
#include "props/home/zov_clock.h"

#include <cstdio>

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/device/clock.h"
#include "platform/resources/resources.h"
#include "platform/text/font.h"

QLLBY_REGISTER_COMPONENT(ZovClock);

void ZovClock::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_hour, m_minute, m_minutesOffset, m_hoursOffset, m_text);
}

void ZovClock::OnStartGame() {
    if (platform::Text* text = m_text.Get()) {
        m_isDigital = true;
        if (auto font = platform::Resources::Load<platform::Font>(kDigitalFont)) text->SetFont(std::move(font));
    }
    m_timer = Timer(kRefreshTime);
    UpdateClock();
}

void ZovClock::UpdateClock() {
    const platform::LocalDateTime now = platform::Clock::LocalNow();
    if (m_isDigital) {
        if (platform::Text* text = m_text.Get()) {
            char digits[8];
            std::snprintf(digits, sizeof digits, "%02d:%02d", now.hour % 24, now.minute % 60);
            text->SetText(digits);
        }
        // Digital mode leaves before the offsets are applied.
        return;
    }
    const float minute = static_cast<float>(now.minute + m_minutesOffset);
    // The second modulo handles negative sums: hour 2 with offset -5 gives -3, then 9.
    const int hour = ((now.hour + m_hoursOffset) % 12 + 12) % 12;
    // Minutes push the hour hand on: 3:30 gives -105 degrees. Minutes past 59 carry over too, as
    // 75 adds 1.25 hours.
    if (platform::Node* hand = m_hour.Get()) hand->SetLocalRotationZ(-30.0f * (minute / 60.0f + hour));
    if (platform::Node* hand = m_minute.Get()) hand->SetLocalRotationZ(-6.0f * minute);
}

void ZovClock::UpdateComponent(float dt) {
    // True means the timer is still running.
    if (m_timer.UpdateTimer(dt)) return;
    m_timer = Timer(kRefreshTime);
    UpdateClock();
}
