// The shipped menu with the promotion bar showing along its bottom edge: every button of the
// menu's bottom row still takes a finger, on narrow and on wide screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/qllby_zov_locale.h"
#include "outreach/banner_icon.h"
#include "outreach/cross_promo_banner.h"
#include "outreach/cross_promo_manager.h"
#include "platform/core/node.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "tests/outreach/cross_promo_rig.h"

namespace {

using platform::Node;
using platform::Vector2;

// Loads the real menu scene with the promotion bar over it and checks by touch that the two do not
// get in each other's way. SetUp writes the templates and serves a feed of four banners, and
// StartShippedMenu begins a new run at a given screen size and waits for the bar. The test then
// finds buttons by name, checks which element is topmost at their positions and taps there, so
// input takes the same route as a finger on the screen.
class CrossPromoMenuTest : public cross_promo_rig::CrossPromoRig {
protected:
    void SetUp() override {
        CrossPromoRig::SetUp();
        Shipped("CrossPromoManager");
        Shipped("Locale");
        res.Write("Templates/Systems/App.json",
                  R"({"name": "App", "components": [{"type": "QllbyZovSystem", "m_adsOn": true}]})");
        // The engine is given its own list of systems, because the menu's buttons need audio,
        // language and saved data as well as the promotion manager.
        res.Write("Templates/Systems/Engine.json", R"({"name": "Engine", "components": [{"type": "RuvoEngine",
            "m_systemTemplates": ["Templates/Systems/Persisters", "Templates/Systems/Audio", "Templates/Systems/App",
                                  "Templates/Systems/Transition", "Templates/Systems/Locale",
                                  "Templates/Systems/CrossPromoManager"]}]})");
        // The scene is copied from the project's resources, so a change to the real layout is
        // tested here without editing this test.
        res.Write("Scenes/Menu.json", shell_rig::SourceFile("resources/Scenes/Menu.json"));
        std::string banners;
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i);
            ServePng("/i/b" + n + ".png", 84, 84);
            banners += std::string(i ? "," : "") + R"({"img": ")" + Url("/i/b" + n + ".png") +
                       R"(", "url": "https://store.example/b)" + n + R"("})";
        }
        // The popup list is empty on purpose: a popup over the menu would take the taps meant for
        // the row.
        Serve("/crosspromo/crosspromo.json", R"({"banners": [)" + banners + R"(], "popups": []})");
    }
    // The shipped menu as a run's first scene, on a screen of w by h pixels, with the bar slid in.
    void StartShippedMenu(int w, int h) {
        // The test starts one run per screen size, so the engine left by the previous run is
        // destroyed and the loaded resources are dropped before the menu loads again.
        if (RuvoEngine* before = RuvoEngine::Instance()) platform::Object::DestroyImmediate(before->gameObject());
        platform::Resources::UnloadAll();
        // The size is set before the scene loads, so the menu and the bar are laid out for it from
        // their first frame.
        platform::Screen::SetResolution(app, w, h);
        ASSERT_TRUE(app.scenes().LoadSceneNow("Menu"));
        Step(1, cross_promo_rig::kDt);
        auto* manager = System<CrossPromoManager>();
        ASSERT_TRUE(manager);
        bar = manager->m_banner.Get();
        ASSERT_TRUE(bar);
        ASSERT_TRUE(RunUntil([this] { return bar->IsVisible(); }));
        Seconds(1);  // the slide-in and the music button's late first drawing
    }
    // A node's position serves directly as a screen point for the touch.
    static Vector2 On(const Node* n) { return {n->position().x, n->position().y}; }
    // Whether the topmost UI element under `p` belongs to `target`.
    bool HitsOnly(Vector2 p, const Node* target) {
        // Just the first hit counts, as that is the element a finger would reach. A child, such as
        // a button's picture, counts as the button itself. With no hit at all the answer is false.
        const auto hits = platform::EventSystem::Of(app).RaycastAll(p);
        if (hits.empty()) return false;
        const Node* top = hits.front().gameObject.Get();
        return top == target || top->IsChildOf(target);
    }

    CrossPromoBanner* bar = nullptr;
};

TEST_F(CrossPromoMenuTest, EveryBottomRowButtonActsByTouchWhileTheBarShows) {
    struct Screen {
        int w, h;
    };
    // The sizes run from 4:3 at 800x600 and 1024x768 through 16:9 to 20:9 at 2400x1080, since the
    // room between the row and the bar depends on the screen's shape.
    for (const Screen s : {Screen{1280, 720}, Screen{800, 600}, Screen{2400, 1080}, Screen{1024, 768}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        // Links are compared as a whole list below, so those opened in the previous round must go.
        opened.clear();
        StartShippedMenu(s.w, s.h);
        Node* row = Find("Canvas/BottomRow");
        ASSERT_TRUE(row);
        auto button = [row](const std::string& name) { return row->Find(name); };
        for (const std::string name : {"SoundButton", "MusicButton", "MoreGamesButton", "LanguageButton", "ResetButton"}) {
            ASSERT_TRUE(button(name)) << name;
            EXPECT_TRUE(HitsOnly(On(button(name)), button(name))) << name << " is under another element";
        }

        Node* soundOff = button("SoundButton/Off");
        Node* musicOff = button("MusicButton/Off");
        // Read before the taps, so the test asks for a change and does not depend on how sound and
        // music happen to start.
        const bool soundWasOff = soundOff->activeSelf(), musicWasOff = musicOff->activeSelf();
        Tap(On(button("SoundButton")));
        EXPECT_NE(soundOff->activeSelf(), soundWasOff) << "the sound switch";
        Tap(On(button("MusicButton")));
        EXPECT_NE(musicOff->activeSelf(), musicWasOff) << "the music switch";

        Tap(On(button("MoreGamesButton")));
        EXPECT_EQ(opened, (std::vector<std::string>{"market://search?q=pub:Qllby"})) << "the more-games link";

        Tap(On(button("LanguageButton")));
        Node* panel = System<QllbyZovLocale>()->node();
        ASSERT_TRUE(panel->activeSelf()) << "the language panel";
        // Choosing a language closes the panel. The assert after it stops the test if the panel
        // stays open, because it could take the taps that follow.
        Tap(On(panel->Find("Panel/en")));
        ASSERT_FALSE(panel->activeSelf());

        // The bar itself is live where it shows: its first icon takes a tap there.
        Node* icon = bar->m_icons[0]->node();
        ASSERT_TRUE(HitsOnly(On(icon), icon));
        Tap(On(icon));
        EXPECT_EQ(opened.back(), "https://store.example/b0");

        // Reset comes last because its question stays open over the menu, and the round ends
        // without closing it.
        Tap(On(button("ResetButton")));
        // Gives the question time to fade in fully before its alpha is compared with 1.
        Seconds(0.5f);
        EXPECT_FLOAT_EQ(Find("Canvas/ResetPopup")->GetComponent<platform::CanvasGroup>()->alpha(), 1)
            << "the reset question";
        EXPECT_TRUE(bar->IsVisible());
    }
}

}  // namespace
