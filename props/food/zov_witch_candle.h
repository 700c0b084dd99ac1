/*
 * Declares a component whose sprite colour is saved, together with the one-field record that holds
 * it.
 */
#pragma once
#include <string>

#include "platform/core/color.h"
#include "platform/core/object.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/zov_component_active.h"

// The colour as text. Describe gives the key for writing and reading alike, so a renamed key would
// no longer match existing saves.
struct ZovWitchCandleSaveModel {
    std::string m_color;
    void Describe(platform::Fields& f) { f.Field("m_color", m_color); }
};

// A candle poured from a phial; it keeps the brew's colour.
class ZovWitchCandle : public ZovComponentActive {
    QLLBY_COMPONENT(ZovWitchCandle)

public:
    void Describe(platform::Fields& f) override;
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;
    void ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) override;

    void ChangeColor(const platform::Color& color);

    platform::Ref<platform::SpriteRenderer> m_sprite;
};
