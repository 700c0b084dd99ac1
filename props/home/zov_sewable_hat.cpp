/*
 * Keeps a hat's sprite and its CurrentID matched through the list of looks in m_spriteData.
 * Initialisation reads the id from the sprite already shown, while ChangeSprite goes the other
 * way, from id to sprite. Game saves carry the id, and loading one applies it again.
 */
#include "props/home/zov_sewable_hat.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovSewableHat);

void SewableSpriteData::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_id, m_sprite); }
void ZovSewableHatSaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_currentId); }

void ZovSewableHat::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_spriteData, m_renderer);
}

// Compares sprite pointers, not image content, and the first match wins. With no match CurrentID
// stays as it was.
void ZovSewableHat::AfterInitComponent() {
    const platform::SpriteRenderer* renderer = m_renderer.Get();
    if (!renderer) return;
    for (const SewableSpriteData& entry : m_spriteData)
        if (entry.m_sprite && entry.m_sprite == renderer->sprite()) {
            CurrentID = entry.m_id;
            return;
        }
}

std::string ZovSewableHat::ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) {
    // Only a game save stores the id; an editor save still runs the base step but returns an empty
    // string.
    if (!isEditorSave) return ZovSavedState::ComponentSave(serializer, ownerData, isEditorSave);
    ZovComponentActive::ComponentSave(serializer, ownerData, isEditorSave);
    return "";
}

bool ZovSewableHat::ChangeSprite(const std::string& id) {
    platform::SpriteRenderer* renderer = m_renderer.Get();
    if (!renderer) return false;
    for (const SewableSpriteData& entry : m_spriteData)
        if (entry.m_id == id) {
            CurrentID = id;
            renderer->SetSprite(entry.m_sprite);
            return true;
        }
    // An unknown id leaves both the sprite and CurrentID untouched.
    return false;
}

void ZovSewableHat::LoadState(const ZovSewableHatSaveModel& model) {
    CurrentID = model.m_currentId;
    ChangeSprite(CurrentID);
}
