/*
 * Declares a machine that is at once a bottle place, a tap target and a saved component. The
 * hopper supplies the charge through SetProp, the place callbacks supply the bottle, and OnTap
 * needs both before a run starts. The save model carries the charge and the run flag across a
 * load.
 */
#pragma once
#include <string>

#include "platform/core/color.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_obj_stick_into_place_col_checker.h"
#include "play/physics/colliders/i_place_collider_trigger.h"

struct WitchcraftMaterialData;
class SfxManager;
class ZovEmptyMiracleSeed;
class ZovMiracleSeedMakerMaterialPlace;
class ZovPlaceColliderPart;

struct ZovMiracleSeedMakerSaveModel {
    std::string m_path;
    // A hash sign followed by the colour as RGBA hex text.
    std::string m_color;
    // Written as 1 or 0; when read back, only 1 counts as a run in progress.
    int m_inProgress = 0;
    int m_produceLeft = 0;
    void Describe(platform::Fields& f);
};

// A garden machine: a magic ingredient charges it with a colour and a product, and each tap fills
// the empty bottle in it, which becomes that product.
class ZovMiracleSeedMaker : public ZovComponentActive,
                            public IObjStickIntoPlaceColChecker,
                            public IUserInputTap,
                            public IPlaceColliderTrigger {
    QLLBY_COMPONENT(ZovMiracleSeedMaker)

public:
    // Seconds for the level to rise from 0 to 1. Fill divides by it, so it has to stay above zero.
    static constexpr float m_fillTime = 1.5f;
    static constexpr int m_maxProduction = 3;
    static constexpr const char* kDefaultMaterialID = "MiracleSeedMaker";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;
    void ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) override;

    bool IsValidStickingObj(ZovObject* obj) override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}

    void SetProp(const WitchcraftMaterialData& materialData);
    // Changes the product alone; colour and remaining uses stay as they are, so this does not
    // recharge a spent machine.
    void SetPath(const std::string& path) { m_currentPath = path; }

    bool InProgress() const { return m_inProgress; }
    int ProduceLeft() const { return m_produceLeft; }
    const std::string& CurrentPath() const { return m_currentPath; }
    const platform::Color& Color() const { return m_color; }
    // Null while no bottle is in place, and again once Produce has taken it.
    ZovEmptyMiracleSeed* Bottle() const { return m_emptyMiracleSeed.Get(); }

    platform::Ref<ZovMiracleSeedMakerMaterialPlace> m_materialReciever;
    platform::Ref<ZovPlaceColliderPart> m_bottlePlace;
    // Key by which an ingredient looks up its data for this machine; the hopper refuses an
    // ingredient that has none for it.
    std::string m_materialID = kDefaultMaterialID;

private:
    static ZovEmptyMiracleSeed* BottleOf(ZovObject* object);
    platform::Routine Fill();
    platform::Routine ProduceNextFrame();
    void Produce(bool skipAnimation);

    // Set by a drop or at game start, cleared by removal or by Produce.
    platform::Ref<ZovEmptyMiracleSeed> m_emptyMiracleSeed;
    std::string m_currentPath;
    // Lowered at the tap and not when the product appears, so a run saved midway has already paid
    // for its use.
    int m_produceLeft = 0;
    platform::Color m_color = platform::Color::white();
    bool m_inProgress = false;
    // Carries the saved run flag from ComponentJsonRead to OnStartGame, which acts on it once and
    // clears it.
    bool m_loadedInProgress = false;
    platform::Ref<SfxManager> m_sfxManager;
};
