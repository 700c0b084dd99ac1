#pragma once
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/zov_component_active.h"
#include "props/general/i_sprayable.h"

// The smallest object size that gets a puff of this id.
struct SpraySizeData {
    float m_size = 0;
    std::string m_sprayID;
    void Describe(platform::Fields& f);
};

// A renderer that changes with the paint, and the sprite path its variant index is appended to.
struct SprayList {
    platform::Ref<platform::SpriteRenderer> m_sprite;
    std::string m_spriteResourceFilePath;
    void Describe(platform::Fields& f);
};

struct ZovSprayableSaveModel {
    int m_spriteIndex = -1;
    int m_isSceneNodeActive = 1;
    void Describe(platform::Fields& f);
};

class ZovSprayPaint;

// An object whose sprites take the variant of the paint sprayed on it; the building site's pulley
// truck resets and shows the wall panels it installs.
class ZovSprayable : public ZovComponentActive, public ISprayable {
    QLLBY_COMPONENT(ZovSprayable)

public:
    void Describe(platform::Fields& f) override;
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;
    // Also reads the older save, a bare variant index, which leaves the visibility alone.
    void ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) override;

    // A can of this object's id shows its variant, each changed renderer with a puff sized to the object.
    void ChangeColor(const ZovSprayPaint& sprayPaint);
    // The puff for an object this big; empty for none.
    std::string GetSprayID(float size) const;
    void ResetColor() override;
    void SetActive(bool statement, bool withParticle) override;
    int SpriteIndex() const { return m_spriteIndex; }

    std::string m_sprayableObjectId;
    std::vector<SprayList> m_sprayList;
    int m_defaultSpriteIndex = 1;
    std::vector<SpraySizeData> m_spraySizeList{{4.0f, "SprayBig"}, {2.0f, "SprayMed"}, {0.0f, "Spray"}};

private:
    // Every entry shows its variant; `clearMissing` empties an entry whose variant is not there.
    void ShowVariant(bool clearMissing);

    // -1: the authored sprites.
    int m_spriteIndex = -1;
};
