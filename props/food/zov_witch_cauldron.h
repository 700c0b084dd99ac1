/*
 * Declares a vessel whose state is two colours, three bubble lists and a list of objects being
 * swallowed. Timing values are constants here, with the two shrink times taken from TakeIn.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/physics/colliders/i_obj_stick_into_place_col_checker.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "props/food/take_in.h"

class SfxManager;

// The target colour as text, not the colour shown in the middle of a fade.
struct ZovWitchCauldronSaveModel {
    std::string m_color;
    void Describe(platform::Fields& f) { f.Field("m_color", m_color); }
};

// One bubble. Copies of it sit in several lists and are matched by their node; without a renderer
// it still grows but is not tinted.
struct BubbleData {
    platform::Ref<platform::Node> m_bubbleTransform;
    platform::Ref<platform::SpriteRenderer> m_bubbleRenderer;
};

// A cauldron of bubbling brew: a magic material dropped in is swallowed and the brew turns to its
// colour in half a second; a phial dropped in stays to be filled.
class ZovWitchCauldron : public ZovSavedState<ZovWitchCauldronSaveModel>,
                         public IUpdateableComponent,
                         public IObjStickIntoPlaceColChecker,
                         public IPlaceColliderTrigger {
    QLLBY_COMPONENT(ZovWitchCauldron)

public:
    static constexpr float m_destroyScaleDownInterval = TakeIn::kShrinkTime;
    static constexpr float m_destroyScaleDownDelay = TakeIn::kShrinkDelay;
    // Seconds from one bubble's start to the next, drawn at random between these two.
    static constexpr float m_betweenBubbleMin = 0.1f;
    static constexpr float m_betweenBubbleMax = 0.5f;
    // Seconds for growth from scale 0 to 1; a bubble prewarmed to 0.5 needs only half the drawn
    // time.
    static constexpr float m_bubbleTimeMin = 0.3f;
    static constexpr float m_bubbleTimeMax = 0.8f;
    static constexpr float m_colorChangeTime = 0.5f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;
    void OnStartGame() override;
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    bool IsValidStickingObj(ZovObject* obj) override;
    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}

    // The target, which changes as soon as a material is submitted; ShownColor lags behind it
    // until the fade ends.
    const platform::Color& GetColor() const { return m_color; }
    const platform::Color& ShownColor() const { return m_runtimedColor; }
    size_t BubbleCount() const { return m_bubbleList.size(); }
    size_t GrowingBubbles() const { return m_activeBubble.size(); }

    // The id looked up in a material's entries; a material without an entry for it is refused.
    std::string m_materialID = "Cauldron";
    platform::Ref<platform::SpriteRenderer> m_liquidRenderer;
    // Each child node becomes a bubble.
    platform::Ref<platform::Node> m_bubbleParent;
    platform::Color m_initialColor = platform::Color::white();

protected:
    ZovWitchCauldronSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovWitchCauldronSaveModel& model) override;

private:
    void TakenIn(ZovObject* item);
    void ChangeColor(platform::Color to);
    platform::Routine ColorChange(platform::Color to);
    void UpdateColor(const platform::Color& c);
    void SetupBubble();
    void PrewarmBubble();
    void BubbleSimulation(float dt);
    void StartBubble(size_t standbyIndex);
    platform::Routine AnimateBubble(BubbleData bubble);

    // m_bubbleList is the full set, filled at setup; a bubble moves from standby to active when it
    // starts growing and back when it is done.
    std::vector<BubbleData> m_bubbleList, m_activeBubble, m_standbyBubble;
    // Seconds left until the next bubble; it stands still while none is on standby.
    float m_nextBubbleCtr = 0;
    platform::Color m_color = platform::Color::white();
    platform::Color m_runtimedColor = platform::Color::white();
    TakeIn m_takeIn;
    platform::Ref<SfxManager> m_sfxManager;
    // Objects submitted but not yet trashed; a game save trashes them early.
    std::vector<platform::Ref<ZovObject>> m_enteringMaterial;
    // Kept so that a new fade can stop the one still running.
    platform::RoutineHandle m_changeColorRoutine;
};
