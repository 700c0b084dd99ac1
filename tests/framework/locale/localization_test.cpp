/*
 * Drives text lookup, language changes and the filling of on-screen texts, from small hand-written
 * tables up to whole scenes, and finally the tables that ship with the game. A manager loads a
 * table for each configured language when it is initialised; SetLang then chooses the table and
 * tells a single listener. In the scene tests that listener is what rewrites the texts. The
 * captured log is checked as well, since some misses must be reported and others must stay silent.
 */
#include <gtest/gtest.h>

#include <set>

#include "framework/persistence/c_json.h"
#include "framework/locale/locale_scene_manager.h"
#include "framework/locale/locale_text.h"
#include "framework/locale/localization_manager.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/core/node.h"
#include "platform/text/arabic_shaper.h"
#include "platform/ui/text.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;
using testing_support::TempDir;

namespace {

// Lookup returns this text unshaped; only what is displayed goes through ArabicShaper.
const char* kHello = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7";  // "marhaba", logical order

std::vector<LocaleLangData> Languages(std::initializer_list<LocaleCode> codes) {
    std::vector<LocaleLangData> out;
    for (LocaleCode c : codes) out.push_back(LocaleLangData{c});
    return out;
}

// Small tables of its own, so fallbacks and gaps are known.
class LocaleTest : public AppTest {
protected:
    // The gaps are deliberate inputs to the fallback tests: French has only "play" and Arabic
    // lacks "bye", while English has all three ids. There is no Japanese table at all.
    LocaleTest() {
        res.Write("locale/locale_en.json", R"({"play": "Play", "hello": "Hello", "bye": "Bye"})");
        res.Write("locale/locale_fr.json", R"({"play": "Jouer"})");
        res.Write("locale/locale_ar.json", std::string("{\"hello\": \"") + kHello + "\", \"play\": \"\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA8\"}");
        Resources::SetRoot(res.path());
    }
    // The languages and the current code are set before InitSystem, because that call loads the
    // tables and settles the starting language. An empty lang leaves the choice to the default.
    LocalizationManager* Manager(std::initializer_list<LocaleCode> codes, std::string lang) {
        Node* n = Node::Create("Locale");
        auto* m = n->AddComponent<LocalizationManager>();
        m->m_languages = Languages(codes);
        m->m_lang = std::move(lang);
        m->InitSystem();
        return m;
    }
    TempDir res;
};

TEST_F(LocaleTest, LooksUpTheCurrentLanguageThenTheDefault) {
    NewScene();
    Resources::SetRoot(res.path());
    LocalizationManager* m = Manager({LocaleCode::en, LocaleCode::fr, LocaleCode::ar}, "fr");
    struct Case {
        const char* lang;
        const char* id;
        std::string expect;
    };
    const Case cases[] = {
        {"fr", "play", "Jouer"},
        {"fr", "hello", "Hello"},  // the French table lacks it: English
        {"fr", "nothing", "??"},
        {"fr", "", "??"},
        {"FR", "play", "Jouer"},  // codes in one case
        {"Ar", "hello", kHello},
        {"en", "bye", "Bye"},
        {"de", "play", "??"},  // configured nowhere: no table, no fallback
        {"", "play", "??"},
        {"ar", "Play", "??"},  // ids are exact
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + "/" + c.id);
        m->SetLang(c.lang);
        EXPECT_EQ(m->GetLocalizedText(c.id), c.expect);
    }

    // A default language whose table is not loaded gives no fallback.
    m->m_defaultLanguage = "sv";
    m->SetLang("fr");
    EXPECT_EQ(m->GetLocalizedText("hello"), "??");
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(LocaleTest, StartUpLoadsWhatIsThereAndNamesWhatIsMissing) {
    NewScene();
    Resources::SetRoot(res.path());
    LocalizationManager* m = Manager({LocaleCode::en, LocaleCode::jp, LocaleCode::fr}, "");
    // Exactly one error, for the one missing table. French comes after it in the list and must
    // still load, so a gap cannot end the loop.
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "locale/locale_jp"), 1);
    EXPECT_TRUE(m->HasTable("en"));
    EXPECT_TRUE(m->HasTable("FR"));
    EXPECT_FALSE(m->HasTable("jp"));
    EXPECT_EQ(m->Lang(), "en") << "no authored language: the default one";
    EXPECT_EQ(m->GetLocalizedText("play"), "Play");
    m->SetLang("jp");
    EXPECT_EQ(m->GetLocalizedText("play"), "??") << "configured but missing: no table";
}

class ListenerProbe : public Behaviour, public ILocaleListener {
    QLLBY_COMPONENT(ListenerProbe)

public:
    // Keeps the codes in the order heard, so a test sees both which changes arrived and which did
    // not.
    void OnChangeLanguage(const std::string& langId) override { heard.push_back(langId); }
    std::vector<std::string> heard;
};

TEST_F(LocaleTest, TheListenerHearsEachChangeUntilTheNextSceneLoad) {
    NewScene();
    Resources::SetRoot(res.path());
    LocalizationManager* m = Manager({LocaleCode::en}, "en");
    auto* probe = Node::Create("Probe")->AddComponent<ListenerProbe>();
    // SetLang has to work with a null listener. "fr" is missing from the list below because
    // SetListener does not replay the current language.
    m->SetLang("fr");  // no listener yet
    m->SetListener(probe);
    m->SetLang("ar");
    // The listener is told of a code without a table too, which lets the texts switch to the
    // placeholder.
    m->SetLang("zz");
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"ar", "zz"}));
    EXPECT_EQ(m->Lang(), "zz") << "a code without a table is kept";
    // Called directly here, without loading a scene. Dropping the listener keeps the manager from
    // calling into a scene that is gone; the count below stays at 2.
    m->OnChangeScene(1);
    EXPECT_EQ(m->Listener(), nullptr);
    m->SetLang("en");
    EXPECT_EQ(probe->heard.size(), 2u);
}

// A scene with an engine, a locale scene manager over three texts (one inactive) and a starter.
class LocaleSceneTest : public LocaleTest {
protected:
    // The base constructor has already written the tables to the same folder and made it the
    // resource root, so the template and scenes added here resolve beside them.
    LocaleSceneTest() {
        res.Write("Templates/Systems/Locale.json", R"({"name": "Locale", "components": [{"type": "LocalizationManager",
            "m_languages": [{"m_code": "en"}, {"m_code": "fr"}, {"m_code": "ar"}], "m_lang": "fr"}]})");
        // The label under the inactive panel names its Text by reference, while the other two
        // leave m_text unset, so both ways of finding the Text are covered.
        res.Write("Scenes/First.json", R"({"name": "First", "children": [
            {"name": "Engine", "components": [{"type": "RuvoEngine", "m_systemTemplates": ["Templates/Systems/Locale"]}]},
            {"name": "Canvas", "children": [
                {"name": "Play", "components": [{"type": "Text"}, {"type": "LocaleText", "m_textId": "play"}]},
                {"name": "Panel", "active": false, "children": [
                    {"name": "Label", "components": [{"type": "Text"},
                        {"type": "LocaleText", "m_textId": "hello", "m_text": {"ref": "Canvas/Panel/Label", "component": "Text"}}]}]},
                {"name": "Bye", "components": [{"type": "Text"}, {"type": "LocaleText", "m_textId": "bye"}]}]},
            {"name": "Locale", "components": [{"type": "LocaleSceneManager", "m_root": {"ref": "Canvas"}}]},
            {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": [{"ref": "Locale"}]}]}]})");
        res.Write("Scenes/Second.json", R"({"name": "Second", "children": [
            {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": []}]}]})");
        app.scenes().SetBuildList({"Scenes/First", "Scenes/Second"});
    }
    // The ASSERT macros return from the function they are in, so this set-up has to be a void
    // method and cannot sit in the constructor. Tests call it first, since manager and canvas are
    // null until then.
    void Start() {
        ASSERT_TRUE(app.scenes().LoadSceneNow("First"));
        Step();
        manager = RuvoEngine::Instance()->GetSystem<LocalizationManager>();
        ASSERT_TRUE(manager);
        Scene* scene = app.scenes().activeScene();
        for (Node* root : scene->GetRootGameObjects())
            if (root->name() == "Canvas") canvas = root;
        ASSERT_TRUE(canvas);
    }
    // The order is fixed as Play, Label, Bye, and the expected lists below rely on it. The label
    // is reached by path although its panel is inactive.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const char* path : {"Play", "Panel/Label", "Bye"}) out.push_back(canvas->Find(path)->GetComponent<Text>()->text());
        return out;
    }
    LocalizationManager* manager = nullptr;
    Node* canvas = nullptr;
};

TEST_F(LocaleSceneTest, FillsEveryTextAtStartAndOnEachLanguageChange) {
    Start();
    // The template starts in French, which has only "play"; the other two texts come from the
    // English fallback.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Jouer", "Hello", "Bye"})) << "the inactive text is filled too";
    ASSERT_TRUE(manager->Listener());

    manager->SetLang("en");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Play", "Hello", "Bye"}));

    // Arabic is shaped into joined forms in display order; the fallback English text is not touched.
    manager->SetLang("ar");
    // The expected texts come from the shaper itself, so the test checks that shaping is applied,
    // not which glyphs it picks. The ASSERT_NE below keeps that meaningful: if shaping changed
    // nothing, unshaped text would pass too.
    const std::string shapedPlay = ArabicShaper::Shape(std::string("\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA8"));
    const std::string shapedHello = ArabicShaper::Shape(std::string(kHello));
    ASSERT_NE(shapedHello, kHello);
    EXPECT_EQ(Shown(), (std::vector<std::string>{shapedPlay, shapedHello, "Bye"}));

    // Capitals must not only find the table but also still count as Arabic, or the texts would
    // appear unshaped.
    manager->SetLang("AR");
    EXPECT_EQ(Shown(), (std::vector<std::string>{shapedPlay, shapedHello, "Bye"})) << "capitals find the same table";

    // An unknown code has no table and so no English fallback: every text turns into the
    // placeholder, and no error is logged.
    manager->SetLang("xx");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"??", "??", "??"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LocaleSceneTest, TheOldSceneIsNeverCalledAfterASceneChange) {
    Start();
    // Locale is third in the scene file but has index 1 here, because the Engine node is no longer
    // among the scene's roots. Reordering the nodes in First.json would break this lookup.
    auto* locale = app.scenes().activeScene()->GetRootGameObjects()[1]->GetComponent<LocaleSceneManager>();
    ASSERT_TRUE(locale);
    EXPECT_EQ(locale->localeTexts().size(), 3u);
    // The manager pointer is used after the change, so the service has to outlive the scene that
    // created it while its listener does not.
    app.scenes().LoadScene("Second");
    Step();
    EXPECT_EQ(manager->Listener(), nullptr);
    manager->SetLang("en");  // nothing left to call, and nothing to crash on
    EXPECT_EQ(manager->Lang(), "en");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LocaleTest, ASceneWithoutTheServiceSaysSo) {
    // The engine has an empty template list, so the scene manager asks for a service that was
    // never created. It must log that once instead of using a null pointer.
    res.Write("Scenes/Lonely.json", R"({"name": "Lonely", "children": [
        {"name": "Engine", "components": [{"type": "RuvoEngine", "m_systemTemplates": []}]},
        {"name": "Locale", "components": [{"type": "LocaleSceneManager", "m_root": {"ref": "Locale"}}]},
        {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": [{"ref": "Locale"}]}]}]})");
    app.scenes().SetBuildList({"Scenes/Lonely"});
    ASSERT_TRUE(app.scenes().LoadSceneNow("Lonely"));
    Step();
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "no LocalizationManager"), 1);
}

// The tables that ship with the game: every language of the enumeration, the same ids in each,
// nothing empty, and all of them loaded by one manager without a complaint.
TEST_F(AppTest, BuiltInTablesCoverEveryLanguageWithTheSameIds) {
    // Built on AppTest, not LocaleTest, so the small tables do not stand in for the shipped ones.
    NewScene();
    const CJson reader;
    auto en = reader.Deserialize(*Resources::LoadText("locale/locale_en"));
    // English is the reference for the ids. The minimum size and the known id keep an empty
    // reference from matching equally empty tables.
    ASSERT_GE(en.size(), 5u);
    std::set<std::string> ids;
    for (auto& [id, text] : en) ids.insert(id);
    ASSERT_TRUE(ids.count("demo_hello"));

    Node* n = Node::Create("Locale");
    auto* m = n->AddComponent<LocalizationManager>();
    // Walking the enumeration means a new LocaleCode needs a table named after it, with the same
    // ids, before this passes. The codes are collected here, ahead of the single InitSystem call
    // below.
    for (auto& [name, value] : EnumNames<LocaleCode>::values) {
        SCOPED_TRACE(std::string(name));
        m->m_languages.push_back(LocaleLangData{static_cast<LocaleCode>(value)});
        auto text = Resources::LoadText("locale/locale_" + std::string(name));
        ASSERT_TRUE(text);
        auto table = reader.Deserialize(*text);
        std::set<std::string> got;
        for (auto& [id, t] : table) {
            got.insert(id);
            EXPECT_FALSE(t.empty()) << id;
        }
        // Comparing whole sets catches extra ids as well as missing ones.
        EXPECT_EQ(got, ids);
    }
    m->InitSystem();
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
    m->SetLang("de");
    EXPECT_EQ(m->GetLocalizedText("demo_hello"), "Hallo!");
    m->SetLang("ar");
    EXPECT_NE(m->GetLocalizedText("demo_hello"), "??");
    // Shaping changes the shipped Arabic text, so the table holds it unshaped, as the display step
    // expects.
    EXPECT_NE(ArabicShaper::Shape(m->GetLocalizedText("demo_hello")), m->GetLocalizedText("demo_hello"));
}

}  // namespace
