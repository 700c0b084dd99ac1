// The real menu, dress-up screen, map and play overlay in the languages of the tables: choosing a language from the
// panel refills every localised text of the menu and of the screens opened after it, and Arabic,
// the panel's own label included, is drawn joined and right to left.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "app/qllby_zov_locale.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/locale/locale_text.h"
#include "nlohmann/json.hpp"
#include "platform/core/file_system.h"
#include "platform/core/scene.h"
#include "platform/resources/resources.h"
#include "platform/text/arabic_shaper.h"
#include "platform/ui/text.h"
#include "tests/support/play_location.h"
#include "tests/support/test_app.h"

using namespace platform;

namespace {

class Languages : public testing_support::AppTest {
protected:
    void SetUp() override {
        testing_support::UseShippedScenes(app, data.path());
    }
    void TearDown() override { FileSystem::SetPersistentDataPath(""); }

    static std::map<std::string, std::string> Table(const std::string& lang) {
        std::ifstream in(std::string(QLLBY_SOURCE_DIR) + "/resources/locale/locale_" + lang + ".json");
        std::map<std::string, std::string> out;
        const nlohmann::json j = nlohmann::json::parse(in);
        for (auto& [k, v] : j.items()) out[k] = v.get<std::string>();
        return out;
    }
    std::vector<Text*> Texts() {
        std::vector<Text*> out;
        for (Node* n : app.scenes().activeScene()->GetRootGameObjects())
            for (Text* t : n->GetComponentsInChildren<Text>(true)) out.push_back(t);
        return out;
    }
    // Every text that carries a table id shows that id's entry, shaped for Arabic; every other
    // text is one of the names that stay as they are.
    void ExpectAllFrom(const std::string& lang, const std::set<std::string>& untranslated) {
        const auto table = Table(lang);
        int localised = 0;
        for (Text* t : Texts()) {
            auto* loc = t->node()->GetComponent<LocaleText>();
            if (!loc) {
                if (t->node()->IsChildOf(Locale()->node())) continue;  // each language's own name
                EXPECT_TRUE(untranslated.count(t->text())) << "\"" << t->text() << "\" on " << t->node()->name()
                                                           << " is in no language table";
                continue;
            }
            ASSERT_TRUE(table.count(loc->LocId())) << loc->LocId() << " missing from locale_" << lang;
            const std::string want = lang == "ar" ? ArabicShaper::Shape(table.at(loc->LocId())) : table.at(loc->LocId());
            EXPECT_EQ(t->text(), want) << loc->LocId() << " in " << lang;
            ++localised;
        }
        EXPECT_GT(localised, 3);
    }
    static QllbyZovLocale* Locale() { return RuvoEngine::Instance()->GetSystem<QllbyZovLocale>(); }
    testing_support::TempDir data;
};

TEST_F(Languages, EveryTextOfTheMenuTheDressUpScreenAndThePlayOverlayFollowsTheChosenLanguage) {
    const std::set<std::string> names = {"Qllby Town", "<", "Hair 1", "Hair 2", "Hair 3"};
    for (const std::string lang : {"de", "ar", "jp", "en"}) {
        SCOPED_TRACE(lang);
        ASSERT_TRUE(app.scenes().LoadSceneNow("Menu"));
        Step(5);
        ASSERT_TRUE(Locale());
        Locale()->SetLanguage(lang);
        Step(2);
        ExpectAllFrom(lang, names);
        ASSERT_TRUE(app.scenes().LoadSceneNow("CharacterCustomization"));
        Step(5);
        ExpectAllFrom(lang, names);
        // The play scene's overlay: its buttons and its coming-soon notice.
        ASSERT_TRUE(testing_support::OpenLocation(app, "ferlaroom1"));
        Step(5);
        ExpectAllFrom(lang, {"<", ">"});
    }
}

// Every sign, button and the coming-soon notice of the map, switched live through all twelve tables
// while the map stays open; a few entries spelled out so a table that lost its text shows up.
TEST_F(Languages, EveryTextOfTheMapFollowsTheChosenLanguage) {
    ASSERT_TRUE(app.scenes().LoadSceneNow("Map"));
    Step(5);
    ASSERT_TRUE(Locale());
    const std::map<std::string, std::map<std::string, std::string>> spelled = {
        {"de", {{"place_shop", "Laden"}, {"dress_up", "Verkleiden"}}},
        {"ar", {{"place_home", "البيت"}, {"menu", "القائمة"}}},
        {"jp", {{"place_shop", "お店"}, {"menu", "メニュー"}}},
        {"ch", {{"place_home", "家"}, {"dress_up", "换装"}}},
        {"ru", {{"place_beach", "Пляж"}}},
    };
    for (const std::string lang : {"de", "ar", "jp", "ch", "es", "fr", "it", "nl", "pt", "sv", "ru", "en"}) {
        SCOPED_TRACE(lang);
        Locale()->SetLanguage(lang);
        Step(2);
        ExpectAllFrom(lang, {});
        int shown = 0;
        for (Text* t : Texts()) {
            auto* loc = t->node()->GetComponent<LocaleText>();
            auto want = spelled.find(lang);
            if (!loc || want == spelled.end() || !want->second.count(loc->LocId())) continue;
            const std::string& text = want->second.at(loc->LocId());
            EXPECT_EQ(t->text(), lang == "ar" ? ArabicShaper::Shape(text) : text) << loc->LocId();
            ++shown;
        }
        if (spelled.count(lang)) {
            EXPECT_EQ(shown, static_cast<int>(spelled.at(lang).size()));
        }
    }
}

TEST_F(Languages, TheArabicChoiceOfThePanelIsDrawnJoinedRightToLeft) {
    ASSERT_TRUE(app.scenes().LoadSceneNow("Menu"));
    Step(5);
    ASSERT_TRUE(Locale());
    Text* label = nullptr;
    for (Text* t : Locale()->node()->GetComponentsInChildren<Text>(true))
        if (t->text() == "العربية") label = t;
    ASSERT_TRUE(label);
    const std::u32string shown = label->DisplayText();
    EXPECT_EQ(shown, ArabicShaper::Shape(std::u32string(U"العربية")));
    EXPECT_NE(shown, std::u32string(U"العربية")) << "joined forms, in visual order";
}

}  // namespace
