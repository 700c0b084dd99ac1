#pragma once
#include <string>

#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"

class ZovMountainEasel;

// A paint brush that reveals its own picture on the easel it is moved over.
class ZovPaintBrush : public ZovComponentActive, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovPaintBrush)

public:
    void Describe(platform::Fields& f) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    void SetEasel(ZovMountainEasel* easel);
    ZovMountainEasel* GetEasel() const;

    std::string m_drawID;

private:
    platform::Vector2 LocalPosition() const;

    platform::Vector2 m_lastPosition{0, 0};
    platform::Ref<ZovMountainEasel> m_currentEasel;
};
