#pragma once
#include <string>

#include "platform/core/color.h"
#include "platform/core/object.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_move_collider_trigger.h"
#include "props/food/zov_drink_base_refillable.h"

class SfxManager;

struct ZovCandlePhialSaveModel {
    std::string m_color;
    double m_filled = 0;  // the level carrier's local y, to 3 decimals
    void Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_color, m_filled); }
};

// A phial that fills with the brew while it is held over the cauldron; a tap on a full one pours
// it into a new candle of the brew's colour.
class ZovCandlePhial : public ZovSavedState<ZovCandlePhialSaveModel, ZovDrinkBaseRefillable>,
                       public IMoveColliderTrigger,
                       public IUserInputTap {
    QLLBY_COMPONENT(ZovCandlePhial)

public:
    static constexpr const char* kPourSfx = "pour";
    static constexpr const char* kCandleTag = "Candle";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;

    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnExitPlace(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnDragged(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }

    const platform::Color& GetColor() const { return m_color; }

    // The candle template new candles are made from, below "Templates/Objects/": a movable phial
    // is built from its own template, which can name no object of the scene.
    std::string m_candle;

protected:
    ZovCandlePhialSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovCandlePhialSaveModel& model) override;

private:
    platform::Color m_color = platform::Color::white();
    platform::Ref<SfxManager> m_sfxManager;
};
