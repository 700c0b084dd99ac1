/*
 * Drives scene changes through the build list, immediate, end-of-frame and async loads, and a
 * replaceable loader. Two small scene files, each with one object carrying a Recorder, go into a
 * temporary folder. Hooks and the sceneLoaded event write to the same journal, so one list shows
 * the full order of a change. LoadSceneNow switches within the call, LoadScene at the end of the
 * frame, and an async load can also be held back just before its switch.
 */
#include <gtest/gtest.h>

#include "platform/core/node.h"
#include "platform/core/scene_manager.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;
using testing_support::Recorder;
using testing_support::TempDir;

namespace {

class SceneManagerTest : public AppTest {
protected:
    void SetUp() override {
        // scene("One") gives a scene One with a child OneObj whose Recorder is labelled One, so
        // its journal lines start with "One.".
        auto scene = [](const std::string& name) {
            return "{\"name\":\"" + name + "\",\"children\":[{\"name\":\"" + name +
                   "Obj\",\"components\":[{\"type\":\"Recorder\",\"label\":\"" + name + "\"}]}]}";
        };
        dir.Write("Scenes/One.json", scene("One"));
        dir.Write("Scenes/Two.json", scene("Two"));
        // Build-list entries are relative to this root and leave out ".json": "Scenes/One" stands
        // for the file written above.
        Resources::SetRoot(dir.path());
        app.scenes().SetBuildList({"Scenes/One", "Scenes/Two"});
        app.scenes().sceneLoaded.Subscribe([](Scene* s, LoadSceneMode) {
            Recorder::Journal().push_back("loaded:" + s->name());
        });
    }
    TempDir dir;
};

TEST_F(SceneManagerTest, BuildListLookups) {
    // Lookups go by the last part of the path, so "Scenes/Two" answers to "Two".
    EXPECT_EQ(app.scenes().GetSceneIndex("Two"), 1);
    EXPECT_EQ(app.scenes().GetSceneIndex("Three"), -1);
    EXPECT_TRUE(app.scenes().SceneExists("One"));
    EXPECT_EQ(app.scenes().SceneNameAt(0), "One");
}

TEST_F(SceneManagerTest, PlainLoadHappensAtFrameEndAfterOldSceneIsTornDown) {
    ASSERT_TRUE(app.scenes().LoadSceneNow("One"));
    // Gets One's Start out of the way, so the frame recorded below holds just its regular updates.
    Step();
    Recorder::Journal().clear();
    ASSERT_TRUE(app.scenes().LoadScene("Two"));
    // The request is accepted, but One stays active for the rest of the frame, which is why its
    // Update and LateUpdate still come first in the journal.
    EXPECT_EQ(app.scenes().activeSceneName(), "One");
    Step();
    EXPECT_EQ(app.scenes().activeSceneName(), "Two");
    EXPECT_EQ(app.scenes().activeSceneIndex(), 1);
    // Old scene goes, new scene wakes, then the notification; Start waits for the next pass.
    std::vector<std::string> expected{"One.Update",  "One.LateUpdate", "One.OnDisable", "One.OnDestroy",
                                      "Two.Awake",   "Two.OnEnable",   "loaded:Two"};
    EXPECT_EQ(Recorder::Journal(), expected);
    Step();
    EXPECT_EQ(Recorder::Journal().back(), "Two.LateUpdate");
}

TEST_F(SceneManagerTest, UnknownSceneFailsWithErrorAndChangesNothing) {
    app.scenes().LoadSceneNow("One");
    EXPECT_FALSE(app.scenes().LoadScene("Nope"));
    EXPECT_EQ(app.scenes().LoadSceneAsync("Nope"), nullptr);
    Step();
    EXPECT_EQ(app.scenes().activeSceneName(), "One");
    // One error for each of the two refused requests.
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Nope"), 2);
}

TEST_F(SceneManagerTest, SecondRequestInOneFrameReplacesTheFirstWithWarning) {
    app.scenes().LoadSceneNow("One");
    app.scenes().LoadScene("Two");
    app.scenes().LoadScene("One");
    Step();
    // The first request would have left Two active, so this name shows that the last one won.
    EXPECT_EQ(app.scenes().activeSceneName(), "One");
    EXPECT_TRUE(log.Contains("replaced"));
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtPointNineUntilActivationIsAllowed) {
    app.scenes().LoadSceneNow("One");
    auto op = app.scenes().LoadSceneAsync("Two");
    ASSERT_TRUE(op);
    op->SetAllowSceneActivation(false);
    for (int i = 0; i < 5; ++i) Step();
    // Loading stops at 0.9 however many frames pass; the last tenth stands for the activation
    // itself.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(app.scenes().activeSceneName(), "One");
    // Set and cleared within one frame: only the value at the activation point counts.
    op->SetAllowSceneActivation(true);
    op->SetAllowSceneActivation(false);
    Step();
    EXPECT_EQ(app.scenes().activeSceneName(), "One");
    op->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(app.scenes().activeSceneName(), "Two");
}

// Scenes come only through the registered loader: what it builds is what loads; a refusal, or no
// loader at all, logs an error and keeps the current scene.
TEST_F(SceneManagerTest, ScenesComeFromTheRegisteredLoader) {
    ASSERT_TRUE(app.scenes().LoadSceneNow("One"));
    std::vector<std::string> asked;
    // Put back even when an assertion below ends the test early.
    struct Restore {
        // Receives the loader that SetLoader hands back when the test's own takes its place. The
        // journal of asked paths is declared earlier and so destroyed later, when the lambda that
        // refers to it is no longer registered.
        SceneManager::Loader loader;
        ~Restore() { SceneManager::SetLoader(std::move(loader)); }
    } previous{SceneManager::SetLoader([&](const std::string& path, std::vector<std::unique_ptr<Node>>& roots) {
            // The loader is given the build-list path, not the name the caller used: loading "Two"
            // asks for "Scenes/Two".
            asked.push_back(path);
            if (path != "Scenes/Two") return false;
            roots.push_back(std::make_unique<Node>("Built"));
            return true;
        })};
    ASSERT_TRUE(previous.loader) << "the scene-file reader registers itself at start-up";

    EXPECT_FALSE(app.scenes().LoadSceneNow("One"));
    // The loader's answer has to be known before the current scene is torn down; otherwise a
    // refusal would leave no scene at all.
    EXPECT_EQ(app.scenes().activeSceneName(), "One");
    EXPECT_TRUE(app.scenes().LoadSceneNow("Two"));
    EXPECT_EQ(asked, (std::vector<std::string>{"Scenes/One", "Scenes/Two"}));
    ASSERT_EQ(app.scenes().activeScene()->roots().size(), 1u);
    EXPECT_EQ(app.scenes().activeScene()->roots()[0]->name(), "Built");

    // Null is accepted and leaves no loader, so the next load fails just as a refused one does.
    SceneManager::SetLoader(nullptr);
    EXPECT_FALSE(app.scenes().LoadSceneNow("One"));
    EXPECT_EQ(app.scenes().activeSceneName(), "Two");
    // One from the loader that refused and one from having no loader.
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Scene 'One' could not be read"), 2);
}

TEST_F(SceneManagerTest, PersistentNodesSurviveLoads) {
    app.scenes().LoadSceneNow("One");
    Node* keep = Node::Create("Keep");
    keep->AddComponent<Recorder>("K");
    // Moves the node out of One into the persistent scene, so tearing down One's roots doesn't
    // reach it.
    app.scenes().DontDestroyOnLoad(keep);
    Ref<Node> ref(keep);
    app.scenes().LoadScene("Two");
    // The first step switches to Two at its end; the second runs a whole frame there with Keep
    // still present.
    Step(2);
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref->scene(), &app.scenes().persistentScene());
}

}  // namespace
