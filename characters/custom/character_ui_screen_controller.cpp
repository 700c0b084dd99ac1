/*
 * Picks a layout bucket and camera size from the screen's ratio, sets both cameras and then calls
 * the matching adjust method on each adjuster found below the game content. This happens only in
 * InitSceneController, so a later change of screen size needs another call to it.
 */
#include "characters/custom/character_ui_screen_controller.h"

#include "characters/custom/i_character_ui_screen_controller.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/screen.h"

QLLBY_REGISTER_COMPONENT(CharacterUIScreenController);

void CharacterUIScreenController::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_gameContent, m_mainCamera, m_characterCamera);
}

// The tests run in ascending order, each relying on the ones above having failed, so a limit
// belongs to the bucket above it. 1920 by 1080 is about 1.778, which just misses the 1.77 limit
// and gives AndroidCommon with size 8.
std::optional<CharacterUIScreenController::Fit> CharacterUIScreenController::FitFor(float ratio) {
    if (ratio < 1.3f) return std::nullopt;
    if (ratio < 1.52f) return Fit{Bucket::IPad, 8};
    if (ratio < 1.77f) return Fit{Bucket::IpadMini, 8};
    if (ratio < 2.0f) return Fit{Bucket::AndroidCommon, 8};
    if (ratio < 2.44f) return Fit{Bucket::IphoneX, 7};
    return Fit{Bucket::SmallerDevice, 7};
}

void CharacterUIScreenController::InitSceneController(ISceneStarter*) {
    m_controllers.clear();
    if (platform::Node* content = m_gameContent.Get())
        for (ICharacterUIScreenController* c : content->GetComponentsInChildren<ICharacterUIScreenController>(true))
            m_controllers.emplace_back(c);
    const int h = platform::Screen::height();
    // A zero height gives ratio 0 instead of a division by zero, and FitFor then returns nothing.
    m_screenRatio = h > 0 ? static_cast<float>(platform::Screen::width()) / static_cast<float>(h) : 0.0f;
    const std::optional<Fit> fit = FitFor(m_screenRatio);
    // Below 1.3 the cameras and adjusters keep the settings they already have.
    if (!fit) return;
    for (auto& cam : {m_mainCamera, m_characterCamera})
        if (platform::Camera* c = cam.Get()) c->SetOrthographicSize(fit->cameraSize);
    for (auto& r : m_controllers) {
        ICharacterUIScreenController* c = r.Get();
        if (!c) continue;
        switch (fit->bucket) {
            case Bucket::IPad: c->AdjustForIPad(); break;
            case Bucket::IpadMini: c->AdjustForIpadMini(); break;
            case Bucket::AndroidCommon: c->AdjustForAndroidCommon(); break;
            case Bucket::IphoneX: c->AdjustForIphoneX(); break;
            case Bucket::SmallerDevice: c->AdjustForSmallerDevice(); break;
        }
    }
}
