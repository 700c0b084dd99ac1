/*
 * Tints a sprite and carries its colour through a save as text. The sprite itself holds the
 * colour: ChangeColor writes it, ComponentSave turns it into a JSON record and ComponentJsonRead
 * puts that record back into the sprite.
 */
#include "props/food/zov_witch_candle.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/data/json_record.h"
#include "play/engine/components/zov_saved_state.h"
#include "props/food/witch_color.h"

QLLBY_REGISTER_COMPONENT(ZovWitchCandle);

void ZovWitchCandle::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_sprite);
}

void ZovWitchCandle::ChangeColor(const platform::Color& color) {
    if (platform::SpriteRenderer* sprite = m_sprite.Get()) sprite->SetColor(color);
}

std::string ZovWitchCandle::ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) {
    const std::string base = ZovComponentActive::ComponentSave(serializer, ownerData, isEditorSave);
    const platform::SpriteRenderer* sprite = m_sprite.Get();
    // An editor save, or a candle without a sprite, keeps the base class's text; otherwise the
    // colour record replaces that text.
    if (isEditorSave || !sprite) return base;
    return platform::JsonRecord::ToJson(ZovWitchCandleSaveModel{witch_color::ToText(sprite->color())});
}

void ZovWitchCandle::ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) {
    ZovComponentActive::ComponentJsonRead(jsonData, serializer);
    platform::SpriteRenderer* sprite = m_sprite.Get();
    if (!sprite) return;
    ZovWitchCandleSaveModel model;
    const std::string source = saved_state::Source(*this);
    const auto read = platform::JsonRecord::FromJson(jsonData, model, source);
    if (read == platform::JsonRecord::ParseResult::Ok) {
        // Starts as the present colour and is applied only if FromText succeeds.
        platform::Color c = sprite->color();
        if (witch_color::FromText(model.m_color, c)) sprite->SetColor(c);
    } else if (read != platform::JsonRecord::ParseResult::Empty) {
        // Empty data is passed over without this warning.
        saved_state::WarnNotARecord(source);
    }
}
