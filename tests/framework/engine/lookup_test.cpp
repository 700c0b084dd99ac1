/*
 * Checks the shortcuts that find a system, a manager or a persister from either an engine or a
 * scene starter. A small scene is loaded from JSON written to a temporary folder, so the lookups
 * run against a real engine with systems built from templates. Their results are compared with
 * those of the engine's own calls, and a gap at some point on the way must give null. The last
 * test covers the helper that warns about a missing service.
 */
#include "framework/engine/lookup.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/audio/audio_system.h"
#include "framework/audio/bgm_manager.h"
#include "framework/audio/sfx_manager.h"
#include "framework/persistence/game_persisters.h"
#include "platform/data/component_registry.h"
#include "tests/support/null_persister.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;
using testing_support::TempDir;

namespace {

// The component base lets a template create this type by name, and the persister base lets the
// persister registry hold it, which gives the lookup a type of its own to find.
class LookupProbePersister : public Behaviour, public NullPersister {
    QLLBY_COMPONENT(LookupProbePersister)
};
QLLBY_REGISTER_COMPONENT(LookupProbePersister);

// A starter that carries just an engine pointer, which may be null, and no controllers. It lets
// the starter route be tested without a starter in the scene.
class StarterOf : public ISceneStarter {
public:
    explicit StarterOf(RuvoEngine* engine) : engine_(engine) {}
    RuvoEngine* Engine() const override { return engine_; }

protected:
    const std::vector<Ref<ISceneController>>& Controllers() const override { return none_; }

private:
    RuvoEngine* engine_;
    std::vector<Ref<ISceneController>> none_;
};

class LookupTest : public AppTest {
protected:
    // An engine object with an audio system holding a sound-effect manager (and no music
    // manager) and a persister registry holding one persister.
    RuvoEngine* StartEngine() {
        dir.Write("Templates/Systems/Audio.json", R"({"name": "Audio", "components": [{"type": "AudioSystem"}],
            "children": [{"name": "Sfx", "components": [{"type": "SfxManager"}]}]})");
        dir.Write("Templates/Systems/Persisters.json", R"({"name": "Persisters",
            "components": [{"type": "GamePersisters"}],
            "children": [{"name": "Probe", "components": [{"type": "LookupProbePersister"}]}]})");
        dir.Write("Scenes/First.json", R"({"name": "First", "children": [{"name": "Engine", "components": [
            {"type": "RuvoEngine", "m_systemTemplates": ["Templates/Systems/Audio", "Templates/Systems/Persisters"]}]}]})");
        // The root has to be set before the load, since the scene and template paths are relative
        // to it.
        Resources::SetRoot(dir.path());
        app.scenes().SetBuildList({"Scenes/First"});
        EXPECT_TRUE(app.scenes().LoadSceneNow("First"));
        return RuvoEngine::Instance();
    }
    TempDir dir;
};

TEST_F(LookupTest, EachLookupFindsWhatTheLongHandFindsAndNullAnywhereOnTheWay) {
    RuvoEngine* engine = StartEngine();
    ASSERT_TRUE(engine);
    StarterOf starter(engine);
    // These are the long-hand calls that the shortcuts must agree with.
    AudioSystem* audio = engine->GetSystem<AudioSystem>();
    GamePersisters* persisters = engine->GetSystem<GamePersisters>();
    ASSERT_TRUE(audio && persisters);

    EXPECT_EQ(FindSystem<AudioSystem>(engine), audio);
    EXPECT_EQ(FindSystem<AudioSystem>(&starter), audio);
    EXPECT_NE(FindManager<SfxManager>(&starter), nullptr);
    EXPECT_EQ(FindManager<SfxManager>(engine), audio->GetManager<SfxManager>());
    EXPECT_EQ(FindManager<BgmManager>(&starter), nullptr) << "a manager the system lacks";
    EXPECT_NE(FindPersister<LookupProbePersister>(&starter), nullptr);
    EXPECT_EQ(FindPersister<LookupProbePersister>(engine), persisters->GetPersister<LookupProbePersister>());

    // The null pointers are typed because the lookups accept both engines and starters. An empty
    // starter covers the next gap along the way: the starter exists but its engine does not.
    const RuvoEngine* noEngine = nullptr;
    const ISceneStarter* noStarter = nullptr;
    StarterOf emptyStarter(nullptr);
    EXPECT_EQ(FindSystem<AudioSystem>(noEngine), nullptr);
    EXPECT_EQ(FindManager<SfxManager>(noStarter), nullptr);
    EXPECT_EQ(FindManager<SfxManager>(&emptyStarter), nullptr);
    EXPECT_EQ(FindPersister<LookupProbePersister>(&emptyStarter), nullptr);
}

TEST_F(LookupTest, AMissingRequiredServiceIsReportedOncePerName) {
    // The first text opens the warning and the second one closes it, with the service's name
    // between them.
    RequiredServices required("Tester", "; its part is skipped");
    int here = 0;
    // A pointer that is present is handed back unchanged and logs nothing, so the call can wrap a
    // lookup in place.
    EXPECT_EQ(required(&here, "found service"), &here);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // Three misses of one name give one warning, and the different name after them gives its own,
    // so two in total.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(required(static_cast<int*>(nullptr), "music manager"), nullptr);
    EXPECT_EQ(required(static_cast<int*>(nullptr), "audio system"), nullptr);
    ASSERT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "Tester: no music manager; its part is skipped"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "Tester: no audio system; its part is skipped"), 1);
}

}  // namespace
