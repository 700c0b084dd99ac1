#pragma once
#include <vector>

#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/core/vector3.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"

class SfxManager;
class ZovCarouselMovingObject;
class ZovCarouselSortable;

// A carousel carrying its riders round an ellipse seen from slightly above, so they pass in front
// of and behind the column, drawn in depth order, to its music. The riders stand 360 / n whole
// degrees apart (an integer division: 7 riders are 51 degrees apart), which leaves the larger gap
// between the last and the first. Its chairs may turn with it, and a rider of a turning chair
// cannot be handed things.
class ZovCarousel : public ZovComponentActive, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovCarousel)

public:
    static constexpr const char* kMusic = "carousel";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float dt) override;

    float RPM() const { return m_rpm; }
    void SetRPM(float rpm) { m_rpm = rpm; }
    float Angle() const { return m_angle; }
    int LowestSortableIndex() const { return m_lowestSortableIndex; }
    const std::vector<platform::Ref<ZovCarouselSortable>>& SortableData() const { return m_sortableData; }

    bool m_isRotatedChair = false;
    std::vector<platform::Ref<ZovCarouselSortable>> m_spiningObjects;
    platform::Ref<platform::Node> m_sortingPart;
    float m_rpm = 30;
    float m_rangeX = 4.8f;
    float m_rangeY = 2.1f;
    platform::Vector3 m_center{0, 0, 0};
    bool m_changeSiblingIndex = true;
    platform::Ref<ZovCarouselMovingObject> m_mover;

private:
    void UpdateSpinningObjectPosition();
    void BuildSortingBand();

    float m_angle = 0;
    int m_lowestSortableIndex = -1;
    std::vector<platform::Ref<ZovCarouselSortable>> m_sortableData;
    platform::Ref<SfxManager> m_sfxManager;
};
