/*
 * Declares the blender and the record it is saved in. The record carries the pitcher's own saved
 * text in its first field, so the base class writes and reads its part by itself. m_fruitInside
 * holds what waits to be blended, m_previousRGB what already was, and m_blend and m_knob exist
 * only while their movement runs.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/object.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"
#include "props/food/zov_drink_refill_pitcher.h"

namespace platform {
class Node;
}  // namespace platform
class ZovAutoTweenShake;
class ZovFruit;
class ZovPlaceCollider;

struct ZovJuicerSaveModel {
    std::string m_drinkSaveModel;
    std::vector<std::string> m_fruitInside;
    std::vector<std::string> m_colorCombined;
    // 1 when a blend was running at the time of saving, otherwise 0.
    int m_isBlending = 0;
    void Describe(platform::Fields& f);
};

// A blender jug: a tap blends the fruits put into it into juice whose colour is the mean of every
// fruit blended since it was last emptied; then it pours as a pitcher, twice as fast, and is
// never refilled at a machine.
class ZovJuicer : public ZovDrinkRefillPitcher,
                  public IUserInputTap,
                  public IPlaceColliderTrigger,
                  public IUnmoveColliderDisabler {
    QLLBY_COMPONENT(ZovJuicer)

public:
    // Blend progress grows by dt divided by this, so a dt of 0.3 adds 0.25.
    static constexpr float kBlendDuration = 1.2f;
    // Knob angles about z: switching on turns it from 0 to -90, switching off turns it back.
    static constexpr float kKnobOff = 0;
    static constexpr float kKnobOn = -90;
    static constexpr float kKnobDuration = 0.2f;

    ZovJuicer();
    ~ZovJuicer() override;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    float PourSpeed() const override { return 0.2f; }
    void DonePour() override;
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;
    void ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) override;

    void OnTap(platform::Collider2D* collider) override;
    bool BlockBGMovement() override { return false; }
    void OnSubmitItem(IMoveColliderTrigger* mover, const ColliderTriggerData& data) override;
    void OnRemoveItem(IMoveColliderTrigger* mover, const ColliderTriggerData& data) override;
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}

    void ForceEmptyPosition();
    bool IsBlending() const { return m_blend != nullptr; }
    std::vector<ZovFruit*> FruitInside() const;
    const std::vector<platform::Color32>& BlendedColors() const { return m_previousRGB; }

    platform::Ref<ZovAutoTweenShake> m_shaker;
    platform::Ref<platform::Node> m_button;

private:
    struct Blend;
    struct Knob {
        // progress runs from 0 to 1 between the two angles; a reversed turn may start part-way.
        float from = 0, to = 0, progress = 0;
    };

    void StartBlender();
    void StepBlend(float dt);
    void AfterBlend();
    void TurnKnob(bool on);
    void StepKnob(float dt);
    platform::Color ChangeJuiceColor();
    void ShowJuice(bool shown);
    void TrashFruits();
    void AppendFruitColors();

    std::vector<platform::Ref<ZovFruit>> m_fruitInside;
    std::unique_ptr<Blend> m_blend;
    std::unique_ptr<Knob> m_knob;
    platform::Ref<ZovPlaceCollider> m_placeCollider;
    // One entry per blended fruit, so equal colours repeat and weigh more in the mean; DonePour
    // clears it.
    std::vector<platform::Color32> m_previousRGB;
    // Both heights are measured in InitComponent and stay 0 when the sprite or the mask is
    // missing.
    float m_juiceHeight = 0;
    float m_juiceMaskHeight = 0;
};
