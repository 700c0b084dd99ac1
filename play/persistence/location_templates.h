#pragma once
#include <memory>
#include <string>

#include "platform/core/object.h"
#include "play/persistence/i_location_template_packs.h"

class RuvoEngine;

// Location templates: the template named after an object, held per location. With content packs
// in use it is the asset of that name in the pack stored under the location's key; otherwise the
// resource "Templates/ClonedSceneNodes/<location>/<name>". Callers choose the key's case and what
// a template missing from its pack means, as each of them is specified.
class LocationTemplates {
public:
    LocationTemplates() = default;
    // The engine's packs when its downloader uses them; built-in templates otherwise.
    explicit LocationTemplates(RuvoEngine* engine);

    bool UsesPacks() const { return m_packs.Get() != nullptr; }
    bool HasPackStore() const;
    // From the pack stored under exactly `key`; null without packs in use, the pack or the template.
    std::shared_ptr<platform::Template> FromPack(const std::string& key, const std::string& name) const;
    // From the built-in resources.
    static std::shared_ptr<platform::Template> BuiltIn(const std::string& location, const std::string& name);

private:
    platform::Ref<ILocationTemplatePacks> m_packs;
};
