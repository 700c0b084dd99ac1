/*
 * Checks the life cycle of the engine with its systems, and of a scene starter with its
 * controllers. Test systems and controllers write each call they receive to a shared journal, and
 * the tests compare its order or count its entries. The scenes and system templates are JSON files
 * written to a temporary folder before each test. Loading the first scene creates the engine,
 * which then outlives scene changes, while controllers belong to their scene's starter and end
 * with it.
 */
#include <gtest/gtest.h>

#include "framework/engine/i_scene_controller.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/i_system.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/engine/scene_starter.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;
using testing_support::Recorder;
using testing_support::TempDir;

namespace {

std::vector<std::string>& J() { return Recorder::Journal(); }

// A system that journals its calls under a tag read from its template, so that three instances can
// be told apart in the expected order.
class TestSystem : public Behaviour, public ISystem {
    QLLBY_COMPONENT(TestSystem)

public:
    std::string tag = "?";
    void Describe(Fields& f) override { f.Field("tag", tag); }
    void InitSystem() override {
        J().push_back(tag + ".Init");
        // What exists when this one initialises.
        if (auto* e = RuvoEngine::Instance()) {
            // Lists the systems already registered and counts the engine object's children. The
            // expected "A.sees:/children:1" shows that a system's object is attached before its
            // InitSystem runs, but the system joins the list only afterwards.
            std::string seen;
            for (auto& s : e->systems()) seen += dynamic_cast<TestSystem*>(s.Get())->tag;
            J().push_back(tag + ".sees:" + seen + "/children:" + std::to_string(e->gameObject()->childCount()));
        }
    }
    void StartSystem(RuvoEngine* engine) override {
        J().push_back(tag + ".Start");
        started = engine;
    }
    void UpdateSystem(float) override { J().push_back(tag + ".Update"); }
    void OnChangeScene(int index) override { J().push_back(tag + ".Scene" + std::to_string(index)); }
    RuvoEngine* started = nullptr;
};
QLLBY_REGISTER_COMPONENT(TestSystem);

// A derived type used by two of the templates, so a lookup can be tried both by base type and with
// two exact matches.
class SpecialSystem : public TestSystem {
    QLLBY_COMPONENT(SpecialSystem)
};
QLLBY_REGISTER_COMPONENT(SpecialSystem);

// Journals the controller calls and keeps what it could reach: the engine during init, and a
// controller found through the starter during start.
class TestController : public Behaviour, public ISceneController {
    QLLBY_COMPONENT(TestController)

public:
    std::string tag = "?";
    void Describe(Fields& f) override { f.Field("tag", tag); }
    void InitSceneController(ISceneStarter* s) override {
        J().push_back(tag + ".InitSC");
        engineSeen = s->Engine();
    }
    void StartSceneController(ISceneStarter* s) override {
        J().push_back(tag + ".StartSC");
        // The lookup waits until the start phase, by which time the starter must be able to answer
        // for its controllers.
        found = s->GetController<TestController>();
    }
    void UpdateSceneController(float) override { J().push_back(tag + ".UpdateSC"); }
    void LateUpdateSceneController(float) override { J().push_back(tag + ".LateSC"); }
    void DestroySceneController() override { J().push_back(tag + ".DestroySC"); }
    RuvoEngine* engineSeen = nullptr;
    TestController* found = nullptr;
};
QLLBY_REGISTER_COMPONENT(TestController);

class EngineTest : public AppTest {
protected:
    void SetUp() override {
        // A is a plain TestSystem while B and C are SpecialSystems, each tagged with its own name.
        for (auto [name, type] : {std::pair{"A", "TestSystem"}, {"B", "SpecialSystem"}, {"C", "SpecialSystem"}})
            dir.Write(std::string("Templates/Systems/") + name + ".json",
                      std::string("{\"name\":\"") + name + "\",\"components\":[{\"type\":\"" + type +
                          "\",\"tag\":\"" + name + "\"}]}");
        const char* engine = R"({"name": "Engine", "components": [{"type": "RuvoEngine", "m_systemTemplates":
            ["Templates/Systems/A", "Templates/Systems/B", "Templates/Systems/C"]}]})";
        // The starter's list is deliberately untidy: P appears twice and Q has no controller
        // component.
        dir.Write("Scenes/First.json", std::string(R"({"name":"First","children":[)") + engine + R"(,
            {"name": "P", "components": [{"type": "TestController", "tag": "P"}]},
            {"name": "Q"},
            {"name": "Starter", "components": [{"type": "SceneStarter",
                "m_sceneControllerObjs": [{"ref": "P"}, {"ref": "Q"}, {"ref": "P"}]}]}]})");
        // Second holds no engine object and no controllers, so what runs there besides its starter
        // is the engine carried over from First.
        dir.Write("Scenes/Second.json", R"({"name":"Second","children":[
            {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": []}]}]})");
        // The starter is the first root, its controllers come after it.
        dir.Write("Scenes/StarterFirst.json", R"({"name":"StarterFirst","children":[
            {"name": "Starter", "components": [{"type": "SceneStarter",
                "m_sceneControllerObjs": [{"ref": "P"}, {"ref": "R"}]}]},
            {"name": "P", "components": [{"type": "TestController", "tag": "P"}]},
            {"name": "R", "components": [{"type": "TestController", "tag": "R"}]}]})");
        Resources::SetRoot(dir.path());
        // The position in this list is the scene index passed to OnChangeScene, so First is
        // reported as Scene0.
        app.scenes().SetBuildList({"Scenes/First", "Scenes/Second", "Scenes/StarterFirst"});
    }
    TempDir dir;
};

TEST_F(EngineTest, SystemsInitStartUpdateAndHearSceneLoadsInTemplateOrder) {
    ASSERT_TRUE(app.scenes().LoadSceneNow("First"));
    // Each system is created and initialised before the next one exists, hence the child counts 1,
    // 2, 3. The starts follow once all three are initialised, and the scene notice comes last.
    std::vector<std::string> start{"A.Init",  "A.sees:/children:1",  "B.Init",  "B.sees:A/children:2",
                                   "C.Init",  "C.sees:AB/children:3", "A.Start", "B.Start",
                                   "C.Start", "A.Scene0",             "B.Scene0", "C.Scene0"};
    EXPECT_EQ(J(), start);
    RuvoEngine* engine = RuvoEngine::Instance();
    ASSERT_TRUE(engine);
    EXPECT_EQ(app.targetFrameRate(), 60);
    EXPECT_FALSE(app.multiTouchEnabled());
    // A lookup by base type also accepts derived systems, and the first match in template order
    // wins.
    EXPECT_EQ(engine->GetSystem<TestSystem>()->tag, "A");
    EXPECT_EQ(engine->GetSystem<SpecialSystem>()->tag, "B") << "the earlier of two matches";
    // A controller type is no system, so the lookup gives null.
    EXPECT_EQ(engine->GetSystem<TestController>(), nullptr);
    EXPECT_EQ(engine->GetSystem<TestSystem>()->started, engine);
}

TEST_F(EngineTest, StarterCollectsEachControllerOnceAndLogsObjectsWithout) {
    app.scenes().LoadSceneNow("First");
    // Drops the entries from the load, so that what remains belongs to one frame.
    J().clear();
    Step();
    // The starter's first frame runs before any Update of the frame.
    std::vector<std::string> frame{"P.InitSC", "P.StartSC", "A.Update", "B.Update", "C.Update",
                                   "P.UpdateSC", "P.LateSC"};
    EXPECT_EQ(J(), frame);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "scene controller objects Q (GameObject) is not a scene controller"), 1);
    // The engine object moved to the persistent scene, so P is the first root now.
    Node* pNode = app.scenes().activeScene()->GetRootGameObjects()[0];
    ASSERT_EQ(pNode->name(), "P");
    auto* p = pNode->GetComponent<TestController>();
    EXPECT_EQ(p->engineSeen, RuvoEngine::Instance());
    EXPECT_EQ(p->found, p);
}

TEST_F(EngineTest, LoadingTheFirstSceneAgainKeepsOneEngineAndTellsEachSystemOnce) {
    app.scenes().LoadSceneNow("First");
    Step();
    RuvoEngine* engine = RuvoEngine::Instance();
    // LoadScene only asks for the change, which happens during the next Step, unlike LoadSceneNow.
    app.scenes().LoadScene("Second");
    Step();
    J().clear();
    // First carries an engine object of its own, so this load brings a second one that must not
    // survive beside the running engine.
    app.scenes().LoadScene("First");
    Step();
    Step();
    EXPECT_EQ(RuvoEngine::Instance(), engine);
    int engines = 0;
    // The surviving engine lives in the persistent scene, so both scenes have to be searched for a
    // duplicate.
    for (auto* s : {app.scenes().activeScene(), &app.scenes().persistentScene()})
        for (Node* root : s->GetRootGameObjects())
            if (root->GetComponent<RuvoEngine>()) ++engines;
    EXPECT_EQ(engines, 1);
    int told = 0;
    for (auto& line : J()) told += line == "A.Scene0";
    // Two notices here would mean that a duplicate engine had also reported the load, or that the
    // first one reported it twice.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(engine->systems().size(), 3u);
    // The journal was cleared while Second was active. P's teardown on leaving First came before
    // that, and Second has no controller to end.
    EXPECT_EQ(std::count(J().begin(), J().end(), "P.DestroySC"), 0);
}

TEST_F(EngineTest, StarterDestroyEndsControllersAndReleasesUnusedResources) {
    app.scenes().LoadSceneNow("First");
    Step();
    // One resource stays referenced through keep, while the other is loaded with its result
    // dropped, so it sits in the cache without a holder here.
    auto keep = Resources::Load<TextAsset>("Scenes/Second");
    ASSERT_TRUE(keep);
    Resources::Load<TextAsset>("Scenes/First");
    size_t before = Resources::CachedCount();
    J().clear();
    app.scenes().LoadScene("Second");
    Step();
    // The requested scene change comes after the frame's updates, so the old scene still gets a
    // normal frame before its controllers end.
    EXPECT_EQ(J().front(), "A.Update");
    EXPECT_NE(std::find(J().begin(), J().end(), "P.DestroySC"), J().end());
    EXPECT_LT(Resources::CachedCount(), before) << "unreferenced resources released";
    // The release must spare what is still held.
    EXPECT_TRUE(keep);
    // The second scene's starter has an empty list: it runs nothing and still tears down cleanly.
    J().clear();
    app.scenes().LoadScene("First");
    Step();
    EXPECT_EQ(std::count(J().begin(), J().end(), "P.DestroySC"), 0);
}

// The starter is the first root here, so its controllers come later in root order. Both must still
// receive their destroy call, and exactly once, whichever objects go first during the unload.
TEST_F(EngineTest, UnloadEndsControllersThatComeAfterTheStarter) {
    ASSERT_TRUE(app.scenes().LoadSceneNow("StarterFirst"));
    Step();
    J().clear();
    app.scenes().LoadScene("Second");
    Step();
    EXPECT_EQ(std::count(J().begin(), J().end(), "P.DestroySC"), 1);
    EXPECT_EQ(std::count(J().begin(), J().end(), "R.DestroySC"), 1);
}

}  // namespace
