#pragma once
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_place_collider_trigger.h"

class ZovJigsawDoor;
class ZovJigsawPlace;
class ZovTapArea;

struct ZovJigsawCombinationSaveModel {
    int m_isCorrect = 0;
    void Describe(platform::Fields& f) { f.Field("m_isCorrect", m_isCorrect); }
};

// A jigsaw lock, on its puzzle face: once every slot ("PuzzlePlaceJigsaw..." parts) holds the
// piece of its number, the door opens and the face hides; from then on, for good, the door's two
// tap areas close it behind the face and open it again.
class ZovJigsawCombination : public ZovSavedState<ZovJigsawCombinationSaveModel>,
                             public IPlaceColliderTrigger,
                             public IUserInputTap {
    QLLBY_COMPONENT(ZovJigsawCombination)

public:
    static constexpr const char* kSlotPrefix = "PuzzlePlaceJigsaw";

    void Describe(platform::Fields& f) override;
    void OnStartGame() override;
    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }

    void OnToggle();
    bool OnCheckPuzzle() const;
    bool IsCorrect() const { return m_isCorrect; }

    platform::Ref<ZovJigsawDoor> m_jigsawDoor;
    std::vector<platform::Ref<ZovJigsawPlace>> m_jigsawPlaces;
    platform::Ref<ZovTapArea> m_onCloseDoor;
    platform::Ref<ZovTapArea> m_onOpenDoor;

protected:
    ZovJigsawCombinationSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovJigsawCombinationSaveModel& model) override;

private:
    // The slot of a "PuzzlePlaceJigsaw..." part, or none (logged) when no slot has that part.
    ZovJigsawPlace* SlotOf(const ColliderTriggerData& colliderData);
    void ShowFace(bool shown);

    bool m_isCorrect = false;
};
