/*
 * Stores only the part of the path below the template folder; ResourcePath puts the folder in
 * front when it is needed.
 */
#include "play/persistence/template_path.h"

#include "platform/core/file_system.h"
#include "platform/data/component_registry.h"
#include "play/content/constants.h"

QLLBY_REGISTER_COMPONENT(TemplatePath);

void TemplatePath::Describe(platform::Fields& f) { f.Field("m_path", m_path); }

std::string TemplatePath::ResourcePath() const {
    return platform::FileSystem::Join(Constants::ResourceTemplateObjects, m_path);
}
