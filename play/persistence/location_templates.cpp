/*
 * Finds location templates in downloaded packs or in the built-in resources. The constructor
 * decides whether packs are in use, and the pack queries answer false or null without them.
 * Nothing here falls back from one source to the other; the caller chooses.
 */
#include "play/persistence/location_templates.h"

#include "framework/engine/ruvo_engine.h"
#include "platform/data/template.h"
#include "platform/resources/resources.h"
#include "play/content/constants.h"

LocationTemplates::LocationTemplates(RuvoEngine* engine) {
    ILocationTemplatePacks* packs = engine ? engine->GetSystem<ILocationTemplatePacks>() : nullptr;
    // Packs not in use are stored as null, so one test covers both cases. The choice is made once;
    // a later change in the packs' setting is not noticed.
    m_packs = packs && packs->UsesPacks() ? packs : nullptr;
}

bool LocationTemplates::HasPackStore() const {
    const ILocationTemplatePacks* packs = m_packs.Get();
    return packs && packs->HasPackStore();
}

std::shared_ptr<platform::Template> LocationTemplates::FromPack(const std::string& key, const std::string& name) const {
    const ILocationTemplatePacks* packs = m_packs.Get();
    return packs ? packs->PackTemplate(key, name) : nullptr;
}

std::shared_ptr<platform::Template> LocationTemplates::BuiltIn(const std::string& location, const std::string& name) {
    // The separator is added only between location and name, so the constant has to end with its
    // own slash.
    return platform::Resources::Load<platform::Template>(std::string(Constants::ResourceTemplateClonedObjects) +
                                                         location + "/" + name);
}
