// The play scene's location build, character pool and save order, with recording stand-ins for
// the services that plug into the game controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "characters/character_pool.h"
#include "characters/i_character_view.h"
#include "characters/zov_character.h"
#include "characters/zov_character_persister.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/persistence/game_persisters.h"
#include "platform/data/component_registry.h"
#include "play/engine/controllers/i_gravity_or_stick_decider.h"
#include "play/engine/controllers/i_location_object_creator.h"
#include "play/engine/controllers/i_location_progress_persister.h"
#include "play/engine/controllers/i_particle_pool.h"
#include "play/engine/controllers/i_runtime_object_creation.h"
#include "play/engine/controllers/i_trash_list_persister.h"
#include "play/persistence/zov_persister.h"
#include "tests/support/game_scene.h"
#include "tests/support/null_persister.h"

using namespace game_scene;
using platform::Node;

namespace {

void Note(std::string line) { Journal().push_back(std::move(line)); }
// Makes a missing node readable in the journal, so a null argument fails as a text difference and
// not as a crash.
std::string NameOf(const Node* n) { return n ? n->name() : std::string("none"); }

// Stands in for the location's save. It stores nothing; it notes each call with its arguments and
// answers LoadProgress from hasSave, which decides whether the controller goes on to ask for the
// default layout.
class LocationStateLog : public platform::Behaviour, public NullPersister, public ILocationProgressPersister {
    QLLBY_COMPONENT(LocationStateLog)
public:
    // Static because the component is created from a template, so a test has to choose the answer
    // before there is an instance to set it on. SetUp puts it back to false, or one test's choice
    // would carry over to the next.
    static inline bool hasSave = false;
    void Describe(platform::Fields&) override {}
    void SetScene(const std::string& name, Node* content, Node* group, Node* mover) override {
        Note("set scene " + name + " " + NameOf(content) + " " + NameOf(group) + " " + NameOf(mover));
    }
    void SetGamecontroller(ZovGameController* game) override { Note(game ? "set game controller" : "set none"); }
    bool LoadProgress(bool isSync) override {
        Note(std::string("load progress ") + (isSync ? "sync" : "async"));
        return hasSave;
    }
    void LoadDefault(bool saveAsProgress) override {
        Note(std::string("load default ") + (saveAsProgress ? "saved" : "unsaved"));
    }
};

class TrashLog : public platform::Behaviour, public NullPersister, public ITrashListPersister {
    QLLBY_COMPONENT(TrashLog)
public:
    void Describe(platform::Fields&) override {}
    void SetGameController(ZovGameController* game) override {
        Note(game ? "trash set game controller" : "trash set none");
    }
    void LoadTrash() override { Note("load trash"); }
};

// An empty component that serves as the ground surface: a test can find it on the group and
// compare it with what the controller kept.
class Ground : public platform::Behaviour {
    QLLBY_COMPONENT(Ground)
public:
    void Describe(platform::Fields&) override {}
};

class ParticlesLog : public platform::Behaviour, public IParticlePool {
    QLLBY_COMPONENT(ParticlesLog)
public:
    void Describe(platform::Fields&) override {}
    // Both arguments have to be present for the expected line; a missing one changes the text, so
    // the order check also covers the arguments.
    void InitParticle(ISceneStarter* starter, ZovGameController* game) override {
        Note(starter && game ? "init particles" : "init particles without scene");
    }
};

// One component fills two roles, the builder of a location and the creator of runtime objects. The
// scene refers to it once for each, so a test can leave out the first role and keep the second.
class CreatorLog : public platform::Behaviour, public ILocationObjectCreator, public IRuntimeObjectCreation {
    QLLBY_COMPONENT(CreatorLog)
public:
    void Describe(platform::Fields&) override {}
    void CreateObjects(const std::string& name, ILocationProgressPersister* persister, Node* content, Node* group,
                       Node* mover) override {
        Note("create objects " + name + (persister ? " with persister " : " without persister ") + NameOf(content) +
             " " + NameOf(group) + " " + NameOf(mover));
    }
    // Returns the real component from the group, because the result is later compared with the
    // controller's GroundSurface. It notes the call before looking, so a null group shows up in
    // the journal as well.
    platform::Component* GetSurface(Node* group) override {
        Note("get surface " + NameOf(group));
        return group ? group->GetComponent<Ground>() : nullptr;
    }
    void SetScaleAndRotationLoadedObject() override { Note("scale and rotation"); }
    void ComponentsLoad() override { Note("components load"); }
    void Init(ZovPersister* persister) override { Note(persister ? "runtime init" : "runtime init without persister"); }
    // Noted once per frame. The tests use this line as the mark that separates scene setup from
    // running frames.
    void OnUpdateDone() override { Note("update done"); }
    Node* CloneObject(const Node*, Node*, const std::string&, int, bool) override { return nullptr; }
    void DestroyObject(Node*, bool) override {}
};

// Stands in for a character's view. Each setup adds a journal line, so a character set up twice
// would appear twice, and IsInitialised turns true after the first.
class ViewLog : public platform::Behaviour, public ICharacterView {
    QLLBY_COMPONENT(ViewLog)
public:
    void Describe(platform::Fields&) override {}
    bool IsInitialised() const override { return m_inits > 0; }
    void InitCharacterView(ISceneStarter*, ZovCharacter* c) override {
        ++m_inits;
        Note("view " + c->m_charId);
    }
    CharacterUnitData GetCharacterUnitData() override {
        // The id is read from the ZovCharacter on the same node, so this component needs one
        // beside it; the Character helper below supplies it.
        Note("record " + GetComponent<ZovCharacter>()->m_charId);
        CharacterUnitData d;
        // A value to recognise: the save test looks for this 7 in the written file, which shows
        // that the view's record reached the disk.
        d.m_specialCostumeIndex = 7;
        return d;
    }
    int m_inits = 0;
};

// Notes its own construction, so the journal shows when in the setup the controller called the
// maker.
class MarkDecider : public IGravityOrStickDecider {
public:
    MarkDecider() { Note("decider made"); }
};

// The scenes and templates below name these components by type in JSON, so each has to be
// registered under its name before a scene that uses it is loaded.
QLLBY_REGISTER_COMPONENT(LocationStateLog);
QLLBY_REGISTER_COMPONENT(TrashLog);
QLLBY_REGISTER_COMPONENT(Ground);
QLLBY_REGISTER_COMPONENT(ParticlesLog);
QLLBY_REGISTER_COMPONENT(CreatorLog);
QLLBY_REGISTER_COMPONENT(ViewLog);

// Gives the JSON of one character node, with the id as both node name and m_charId. The id is
// pasted in without escaping, so it must not contain quotes or backslashes.
std::string Character(const std::string& id) {
    return R"({"name": ")" + id + R"(", "components": [{"type": "ZovObject"}, {"type": "ZovCharacter", "m_charId": ")" +
           id + R"("}, {"type": "ViewLog"}]})";
}

class GameLocationTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        LocationStateLog::hasSave = false;
        // Written after the base setup and before a test loads a scene. It brings together the
        // real app and character persisters with the recording ones; SaveCounter is last in the
        // list.
        res.Write("Templates/Systems/Persisters.json", R"({"name": "Persisters",
            "components": [{"type": "GamePersisters"}],
            "children": [{"name": "App", "components": [{"type": "ZovPersister"}]},
                         {"name": "Characters", "components": [{"type": "ZovCharacterPersister"}]},
                         {"name": "Location", "components": [{"type": "LocationStateLog"}]},
                         {"name": "Trash", "components": [{"type": "TrashLog"}]},
                         {"name": "Counter", "components": [{"type": "SaveCounter"}]}]})");
        // The maker is set on the class and not on an instance, so it is in place before the scene
        // creates its controller.
        ZovGameController::SetGravOrStickDeciderMaker(
            [](ZovGameController&) { return std::make_unique<MarkDecider>(); });
    }

    // The play scene with the location services, a pool holding kid1 and kid2, and adult1
    // elsewhere in the content; run to its first frame.
    ZovGameController* Load(const std::string& scene = "Gameplay", bool withCreator = true) {
        // Leaving the creator out drops just this one field. The Creators node and its runtime
        // role stay, so the two variants differ in nothing but whether the scene can rebuild
        // itself.
        const std::string creator =
            withCreator ? R"("m_sceneObjectCreator": {"ref": "/Creators", "component": "CreatorLog"},)" : "";
        // The file is written anew on each call, under the name of the scene asked for. The group
        // with adult1 stands before the pool in the content, which settles the order of characters
        // in the tests below.
        res.Write("Scenes/" + scene + ".json", R"({"name": ")" + scene + R"(", "children": [
            {"name": "Engine", "components": [{"type": "RuvoEngine", "m_systemTemplates":
                ["Templates/Systems/Persisters", "Templates/Systems/Transition"]}]},
            {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": [{"ref": "/Game"}]}]},
            {"name": "Game", "components": [{"type": "ZovGameController", "m_gameContent": {"ref": "/Content"},
                "m_dragLayer": {"ref": "/DragLayer"}, "m_gameplayUI": {"ref": "/Overlay", "component": "ZovGameplayUI"},
                "m_mainCamera": {"ref": "/Camera", "component": "Camera"},
                "m_characterPool": {"ref": "/Content/CharacterPool", "component": "CharacterPool"},
                )" + creator + R"(
                "m_particlePool": {"ref": "/Creators", "component": "ParticlesLog"},
                "m_runtimeObjectCreator": {"ref": "/Creators", "component": "CreatorLog"}}]},
            {"name": "Creators", "components": [{"type": "CreatorLog"}, {"type": "ParticlesLog"}]},
            {"name": "Camera", "pos": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 3}]},
            {"name": "Content", "children": [
                {"name": "GameplayGroup", "components": [{"type": "Ground"}], "children": [)" +
                                              Character("adult1") + R"(]},
                {"name": "TapAreaCameraMover"},
                {"name": "CharacterPool", "components": [{"type": "CharacterPool"}], "children": [)" +
                                              Character("kid1") + "," + Character("kid2") + R"(]}]},
            {"name": "DragLayer", "components": [{"type": "ZovObject"}]},
            {"name": "Overlay", "components": [{"type": "ZovGameplayUI"}]}]})");
        EXPECT_TRUE(app.scenes().LoadSceneNow(scene));
        // The first frame has to run before the result is useful: it brings the "update done" line
        // that BeforeFrames waits for.
        Step();
        return Find("Game")->GetComponent<ZovGameController>();
    }
    // What the journal holds up to the frame steps, which must all come after it.
    static std::vector<std::string> BeforeFrames() {
        std::vector<std::string> out;
        bool frames = false;
        // Frame lines are dropped and the others collected. A setup line that comes after a frame
        // is reported but still kept, so the later comparison shows it in place.
        for (const auto& line : Journal()) {
            if (line == "update done") {
                frames = true;
                continue;
            }
            EXPECT_FALSE(frames) << line << " after a frame step";
            out.push_back(line);
        }
        // Without a single frame line the order check would pass for a scene that never ran.
        EXPECT_TRUE(frames);
        return out;
    }
};

TEST_F(GameLocationTest, OutsideALocationNothingIsBuiltButTheGroundPoolAndTrashAreStillSetUp) {
    ZovGameController* game = Load();
    // With no location named, the journal has no "set scene", "load progress" or "create objects"
    // line, while the ground lookup, the pool's views, particles and trash still run.
    ASSERT_TRUE(game);
    // adult1 is outside the pool: its own initialisation sets its view up, with the scene's objects.
    EXPECT_EQ(BeforeFrames(), (std::vector<std::string>{"runtime init", "decider made", "get surface GameplayGroup",
                                                        "view kid1", "view kid2", "init particles", "load trash",
                                                        "view adult1"}));
    EXPECT_EQ(game->GroundSurface(), Find("GameplayGroup")->GetComponent<Ground>());
    EXPECT_NE(game->GravOrStickDecider(), nullptr);
    EXPECT_NE(game->TrashPersister(), nullptr);

    // Only the pool node's own characters are its; all three are the scene's.
    auto* pool = Find("CharacterPool")->GetComponent<CharacterPool>();
    std::vector<std::string> pooled, playable, all;
    for (auto& c : pool->AllCharactersInPool) pooled.push_back(c->m_charId);
    for (auto& c : pool->PlayableCharacters) playable.push_back(c->m_charId);
    for (auto& c : game->AllCharactersInScene()) all.push_back(platform::CachedCast<ZovCharacter>(c.Get())->m_charId);
    EXPECT_EQ(pooled, (std::vector<std::string>{"kid1", "kid2"}));
    EXPECT_EQ(playable, pooled);
    // The scene's list follows the hierarchy, so adult1 comes first. The views were set up in
    // another order, with the pool's characters before adult1.
    EXPECT_EQ(all, (std::vector<std::string>{"adult1", "kid1", "kid2"}));
    EXPECT_EQ(pool->AllCharactersInPool[0]->GameController.Get(), game);

    Journal().clear();
    Step(2, kDt);
    // Two frames give exactly two lines, so no part of the setup is repeated while the scene runs.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"update done", "update done"}));
}

// The two cases share the lines before and after loading and differ in between: without a save,
// LoadProgress answers false and the default is loaded and stored; with a save nothing is added.
TEST_F(GameLocationTest, ALocationIsBuiltInTheGivenOrderAndItsDefaultBecomesTheFirstSave) {
    struct Case {
        bool hasSave;
        std::vector<std::string> load;
    };
    const std::vector<std::string> set{"runtime init",
                                       "decider made",
                                       "set scene ferlaroom1 Content GameplayGroup TapAreaCameraMover",
                                       "set game controller",
                                       "trash set game controller",
                                       "load progress async"};
    // The objects are created before the ground is looked up and the characters' views are set up,
    // and the scale and component passes come last, when the objects they work on are there.
    const std::vector<std::string> rest{
        "create objects ferlaroom1 with persister Content GameplayGroup TapAreaCameraMover",
        "get surface GameplayGroup",
        "view kid1",
        "view kid2",
        "init particles",
        "load trash",
        "view adult1",
        "scale and rotation",
        "components load"};
    for (const Case& c : {Case{false, {"load default saved"}}, Case{true, {}}}) {
        SCOPED_TRACE(c.hasSave ? "saved before" : "first visit");
        // This first load is there to bring up the engine and its persisters, as the location's
        // name has to be set on ZovPersister before the load that is checked.
        ASSERT_TRUE(Load());
        RuvoEngine::Instance()->GetSystem<GamePersisters>()->GetPersister<ZovPersister>()->GameSceneName = "ferlaroom1";
        LocationStateLog::hasSave = c.hasSave;
        // Drops the lines of the first load, which ran outside a location.
        Journal().clear();
        ZovGameController* game = Load();
        ASSERT_TRUE(game);
        std::vector<std::string> expected = set;
        expected.insert(expected.end(), c.load.begin(), c.load.end());
        expected.insert(expected.end(), rest.begin(), rest.end());
        EXPECT_EQ(BeforeFrames(), expected);
        // The persister keeps the name across scene loads, so it is cleared here; otherwise the
        // next round's first load would already build a location.
        RuvoEngine::Instance()->GetSystem<GamePersisters>()->GetPersister<ZovPersister>()->GameSceneName = "";
    }
}

// A scene of its own that rebuilds itself is its own location when none is named; the shared
// play scene, and a scene that does not rebuild itself, stay outside any location.
TEST_F(GameLocationTest, WithoutANamedLocationASceneThatRebuildsItselfIsItsOwnLocation) {
    app.scenes().SetBuildList({"Scenes/Gameplay", "Scenes/Map", "Scenes/Kitchen"});
    struct Case {
        std::string scene;
        bool withCreator;
        std::string named, built;
    };
    // The cases in turn: no name gives the scene's own name in lower case, "Kitchen" becoming
    // "kitchen"; a given name wins over it; without a creator there is no location; and the shared
    // Gameplay scene has none even with one.
    for (const Case& c : {Case{"Kitchen", true, "", "kitchen"}, Case{"Kitchen", true, "ferlaroom1", "ferlaroom1"},
                          Case{"Kitchen", false, "", ""}, Case{"Gameplay", true, "", ""}}) {
        SCOPED_TRACE(c.scene + (c.withCreator ? " rebuilding " : " ") + c.named);
        ASSERT_TRUE(Load());
        auto* persister = RuvoEngine::Instance()->GetSystem<GamePersisters>()->GetPersister<ZovPersister>();
        persister->GameSceneName = c.named;
        Journal().clear();
        ZovGameController* game = Load(c.scene, c.withCreator);
        ASSERT_TRUE(game);
        EXPECT_EQ(game->GameSceneName, c.built);
        EXPECT_EQ(persister->GameSceneName, c.named) << "the app's own choice is left alone";
        const auto& journal = Journal();
        // The load line stands for the whole build, since it is noted just when a location is set
        // up.
        const bool built = std::find(journal.begin(), journal.end(), "load progress async") != journal.end();
        EXPECT_EQ(built, !c.built.empty());
        persister->GameSceneName = "";
    }
}

// Reads the bytes as they are, without line-end conversion. A file that cannot be opened gives an
// empty string, so the searches in the caller then fail.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Pausing the app and leaving the scene are two ways to the same save. Both must release a dragged
// object first, then record the characters, and then let the registry save, or the file would hold
// the characters' earlier state.
TEST_F(GameLocationTest, SavingStoresTheSceneCharactersBeforeTheRegistrySaves) {
    ZovGameController* game = Load();
    ASSERT_TRUE(game);
    for (bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "leaving" : "pausing");
        Journal().clear();
        if (leave) {
            game->ChangeScene("Map");
            // Leaving goes on over several frames, so eight steps are run before the journal is
            // read; the pause case needs one.
            Step(8, kDt);
        } else {
            app.RaisePause(true);
            Step(1, kDt);
        }
        std::vector<std::string> saves;
        // The number of frames differs between the two cases, so frame lines are dropped before
        // comparing.
        for (const auto& line : Journal())
            if (line != "update done") saves.push_back(line);
        EXPECT_EQ(saves,
                  (std::vector<std::string>{"releaseDragged", "record adult1", "record kid1", "record kid2", "save"}));
        const std::string file = ReadFile(data.File("charactersData.txt"));
        // The keys appear in the order in which the characters were recorded. The file text is
        // added to the message because a failed search alone would not show what was written.
        EXPECT_NE(file.find(R"("keyData":["adult1","kid1","kid2"])"), std::string::npos) << file;
        EXPECT_NE(file.find(R"("m_specialCostumeIndex":7)"), std::string::npos);
    }
}

}  // namespace
