#pragma once
#include <memory>
#include <vector>

#include "tween/typed/c_tween_fade.h"
#include "tween/typed/fade_data.h"
#include "tween/components/tween_component.h"

// Fades the tween object's alpha through authored steps; with m_shouldFlipOnStart every play
// starts from the opposite end of the last step.
class TweenFade : public TweenComponent<CTweenFade> {
    QLLBY_COMPONENT(TweenFade)

public:
    void Describe(platform::Fields& f) override;

    std::vector<FadeData> m_fadeData;
    bool m_shouldFlipOnStart = false;

protected:
    std::unique_ptr<CTweenFade> Build(platform::Node* tweenObject) const override;
};
