/*
 * Turns the authored image path into a full resource path and loads the sprite once, at
 * initialisation.
 */
#include "props/home/zov_scluptor.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/resources/resources.h"

QLLBY_REGISTER_COMPONENT(ZovScluptor);

void ZovScluptor::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_scluptingImagePath);
}

void ZovScluptor::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    // With m_scluptingImagePath set to "Hats/Star", m_path becomes "Sprites/Hats/Star".
    m_path = "Sprites/" + m_scluptingImagePath;
    m_sprite = platform::Resources::Load<platform::Sprite>(m_path);
}
