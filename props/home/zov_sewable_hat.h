#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/zov_saved_state.h"

// One look of a hat, by the colour id of the thread that sews it.
struct SewableSpriteData {
    std::string m_id;
    std::shared_ptr<platform::Sprite> m_sprite;
    void Describe(platform::Fields& f);
};

struct ZovSewableHatSaveModel {
    std::string m_currentId;
    void Describe(platform::Fields& f);
};

// A hat that the sewing machine turns into the look of a thread's colour.
class ZovSewableHat : public ZovSavedState<ZovSewableHatSaveModel> {
    QLLBY_COMPONENT(ZovSewableHat)

public:
    void Describe(platform::Fields& f) override;
    void AfterInitComponent() override;
    // An editor save keeps the authored look.
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;

    // False when there is no renderer or no look of that id.
    bool ChangeSprite(const std::string& id);

    std::vector<SewableSpriteData> m_spriteData;
    platform::Ref<platform::SpriteRenderer> m_renderer;
    std::string CurrentID;

protected:
    ZovSewableHatSaveModel SaveState(ObjectData*, bool) override { return {CurrentID}; }
    void LoadState(const ZovSewableHatSaveModel& model) override;
};
