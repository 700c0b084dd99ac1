#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/sfx_data.h"
#include "platform/core/color.h"
#include "platform/core/gradient.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "props/general/i_repaintable.h"
#include "tween/chain/c_tween_chainer.h"

class SfxManager;
class ZovDoor;

// The plane's colour as eight upper-case hex digits RRGGBBAA.
struct ZovPlaneSaveModel {
    std::string m_colorHex;
    void Describe(platform::Fields& f);
};

// The plane on the airport apron: its fuel latch and luggage hatch open for the service trucks,
// it flies out and back on take-off, and it keeps the colour it is painted.
class ZovAirplane : public ZovSavedState<ZovPlaneSaveModel>, public IUpdateableComponent, public IRepaintable {
    QLLBY_COMPONENT(ZovAirplane)

public:
    static constexpr const char* kColliderPrefix = "AirplaneColliderPart";
    static constexpr float kSprayShade = 0.2f;

    ZovAirplane();
    ~ZovAirplane() override;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    // Called by the painting tools; rollerPosition is local under parent.
    void ChangeColor(const platform::Color& colour, platform::Vector2 rollerPosition, platform::Node* parent) override;
    void OpenFuelLatch(bool open);
    void OpenCarousel(bool open, std::function<void()> onDoneOpen, std::function<void()> onDoneClose);
    void TakingOff(std::function<void()> onDoneFly);
    void Landing(std::function<void()> onDoneLanding);

    // The spray's start colour: 20% darker at its start, 20% lighter at its end, opaque.
    static platform::Gradient SprayGradient(const platform::Color& colour);
    CTweenChainer* Tweener() const { return m_tweener.get(); }

    platform::Color m_planeColor = platform::Color::white();
    std::vector<platform::Ref<platform::SpriteRenderer>> m_changeAbleSpriteColor;
    platform::Ref<ZovDoor> m_planeDoor;
    platform::Ref<platform::SpriteRenderer> m_fuelLatch;
    SfxData m_fuelLatchOpen{"open_metal_door"};
    SfxData m_fuelLatchClose{"close_metal_door"};
    platform::Ref<platform::Node> m_carousel;
    SfxData m_carouselOpen{"open_metal_door"};
    SfxData m_carouselClose{"close_metal_door"};
    SfxData m_planeEngineSfx{"plane_start"};
    SfxData m_planeTakeOffSfx{"plane"};
    SfxData m_planeLanding{"plane_landing"};
    platform::Vector2 m_startPos{0, 0};

protected:
    ZovPlaneSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovPlaneSaveModel& model) override;
    void NothingLoaded() override { Park(); }

private:
    void Tint();
    void Park();
    void PlaySfx(const SfxData& sfx);

    std::unique_ptr<CTweenChainer> m_tweener;
    platform::Ref<SfxManager> m_sfxManager;
};
