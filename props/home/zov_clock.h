#pragma once
#include "framework/values/timer.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_base.h"

// A wall clock showing the device's time: hands, or digits when it has a text. It looks again
// every minute from the moment the scene started.
class ZovClock : public ZovComponentBase, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovClock)

public:
    static constexpr float kRefreshTime = 60;
    static constexpr const char* kDigitalFont = "Fonts/digital-7 SDF";

    void Describe(platform::Fields& f) override;
    void OnStartGame() override;
    void UpdateClock();
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    bool IsDigital() const { return m_isDigital; }

    platform::Ref<platform::Node> m_hour;
    platform::Ref<platform::Node> m_minute;
    // Another time zone; a digital clock shows the device's own time.
    int m_minutesOffset = 0;
    int m_hoursOffset = 0;
    platform::Ref<platform::Text> m_text;

private:
    Timer m_timer{kRefreshTime};
    bool m_isDigital = false;
};
