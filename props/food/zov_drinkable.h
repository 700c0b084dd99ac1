#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "play/engine/components/zov_saved_state.h"
#include "props/food/drink_texture_loader.h"
#include "props/food/i_drinkable.h"
#include "props/food/pour_direction.h"
#include "props/food/zov_drink_base_refillable.h"

// The drinkable's saved liquid: its id, colour as four bytes, pattern name and level.
struct ZovDrinkableSaveModel {
    std::string m_drinkID;
    std::vector<int> m_drinkColor;
    std::string m_usedSpriteName;
    DrinkPlacePos m_texturePlacePos;
    bool m_toppingsDone = false;
    float m_drinkTimer = 0;
    void Describe(platform::Fields& f) {
        QLLBY_FIELDS(f, m_drinkID, m_drinkColor, m_usedSpriteName, m_texturePlacePos, m_toppingsDone, m_drinkTimer);
    }
};

// A glass or cup that characters drink from: it tilts while drunk, fades its toppings, and
// empties at 0.3 a second (a refillable one) or is finished after 2 s of drinking (one that is
// never refilled).
class ZovDrinkable : public ZovSavedState<ZovDrinkableSaveModel, ZovDrinkBaseRefillable>, public IDrinkable {
    QLLBY_COMPONENT(ZovDrinkable)

public:
    static constexpr float kDrinkSpeed = 0.3f;
    static constexpr float kDrinkTime = 2.0f;
    static constexpr float kToppingFade = 0.5f;

    ZovDrinkable();
    ~ZovDrinkable() override;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;

    using ZovDrinkBaseRefillable::SetRefilling;
    // IDrinkable: what the drink controller asks.
    bool IsRefillable() const override { return m_isRefillable; }
    bool IsFull() const override { return ZovDrinkBase::IsFull(); }
    void SetRefilling(IDrinkPourer* refiller, bool refilling) override;
    bool SetDrink(bool isDrink) override;

    bool IsEmpty() const;
    void DoneDrink();
    void Refilling(bool isRefill) override;
    void DoneRefill() override;

    bool IsDrinking() const { return m_isDrinking; }
    float DrinkTimer() const { return m_drinkTimer; }
    bool ToppingsDone() const { return m_toppingsDone; }

    PourDirection m_pourDirection = PourDirection::PourLeft;
    std::vector<platform::Ref<platform::SpriteRenderer>> m_additionalToppings;
    bool m_isRefillable = true;

protected:
    ZovDrinkableSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovDrinkableSaveModel& model) override;

private:
    void FadeToppings();

    bool m_toppingsDone = false;
    bool m_isDrinking = false;
    float m_defaultRotation = 0;
    float m_drinkTimer = 0;
    std::unique_ptr<InterpolationFloat> m_interToppingsAlpha;
};
