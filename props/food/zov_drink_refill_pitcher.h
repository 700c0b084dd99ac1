#pragma once
#include <memory>
#include <string>
#include <vector>

#include "play/engine/components/zov_saved_state.h"
#include "props/food/i_drink_refill_pitcher.h"
#include "props/food/pour_direction.h"
#include "props/food/zov_drink_base_refillable.h"
#include "props/food/zov_drinkable.h"

// The pitcher's saved liquid.
struct ZovDrinkRefillPitcherSaveModel {
    std::string m_drinkID;
    std::vector<int> m_drinkColor;
    std::string m_usedSpriteName;
    DrinkPlacePos m_texturePlacePos;
    void Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_drinkID, m_drinkColor, m_usedSpriteName, m_texturePlacePos); }
};

// A jug that tilts and pours into the glasses it is dragged over, at 0.1 a second unless it is
// unlimited, and is refilled under a machine when it may be.
class ZovDrinkRefillPitcher : public ZovSavedState<ZovDrinkRefillPitcherSaveModel, ZovDrinkBaseRefillable>,
                              public IDrinkRefillPitcher {
    QLLBY_COMPONENT(ZovDrinkRefillPitcher)

public:
    static constexpr float kTurnBackDuration = 0.1f;

    ZovDrinkRefillPitcher();
    ~ZovDrinkRefillPitcher() override;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void SetPouring(bool isPouring) override;
    void Refilling(bool statement) override;
    float PourRotation() const { return PourTilt(m_pourDirection); }

    using ZovDrinkBaseRefillable::SetRefilling;
    // IDrinkRefillPitcher: what the drink controller asks.
    bool IsUnlimited() const override { return m_isUnlimited; }
    bool IsRefillable() const override { return m_isRefillable; }
    bool IsEmpty() const override { return ZovDrinkBase::IsEmpty(); }
    bool IsPourDisabled() const override { return ZovDrinkBase::IsPourDisabled(); }
    void SetRefilling(IDrinkRefillMachine* machine, bool refilling) override;

    PourDirection m_pourDirection = PourDirection::PourLeft;
    bool m_isUnlimited = false;
    bool m_isRefillable = true;

protected:
    // The turn back to rest after a pour, one frame of it.
    void RunTurnBack(float dt);
    ZovDrinkRefillPitcherSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovDrinkRefillPitcherSaveModel& model) override;

private:
    float m_defaultRotation = 0;
    std::unique_ptr<InterpolationFloat> m_endPourTweenRotation;
};
