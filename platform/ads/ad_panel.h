#pragma once
#include <functional>
#include <string>

#include "platform/core/behaviour.h"

namespace platform {

class App;

// The full-screen ad of the stand-ins: a labelled panel over everything, on a node that outlives
// scene loads, that asks to close once the stand-in's showSeconds have passed.
class AdPanel : public Behaviour {
    QLLBY_COMPONENT(AdPanel)

public:
    static AdPanel* Open(App& app, const std::string& label, std::function<void()> onTimeUp);
    void Update() override;
    void Close();
    float shownSeconds() const { return shown_; }

private:
    std::function<void()> onTimeUp_;
    float shown_ = 0;
};

}  // namespace platform
