/*
 * Exercises saved game data from end to end: the registry that finds persisters in a node tree and
 * drives them, the serializer that turns records into JSON files and back, and the reader for flat
 * text tables. A record names its fields in Describe, and that one method serves both saving and
 * loading. The test persisters write each call to a shared journal, which is how the order of
 * calls is checked. The fixture points the persistent data path at a temporary folder, so the
 * files of each test stay apart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/persistence/c_json.h"
#include "framework/persistence/game_persisters.h"
#include "framework/persistence/json_data_serializer.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/persistence/serializable_dictionary.h"
#include "platform/core/file_system.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;
using testing_support::Recorder;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

// Hands out the shared list by reference, so clearing it between steps clears it for every
// component that writes to it.
std::vector<std::string>& J() { return Recorder::Journal(); }

// Binary mode keeps the bytes as stored, so the comparisons see exact line ends and any byte-order
// mark. A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Happy is second in the list but has the value 2, so the saved text shows that the value is
// stored, not the position.
enum class Mood { Calm = 0, Happy = 2 };

struct ItemData {
    int m_id = 0;
    std::string m_name;
    // The strings are the JSON keys, and the order of the calls is the order in the file. After a
    // rename, files already saved would no longer fill the field, and it would keep its default.
    void Describe(Fields& f) {
        f.Field("m_id", m_id);
        f.Field("m_name", m_name);
    }
    bool operator==(const ItemData&) const = default;
};

struct SampleData {
    bool m_stopRateGame = false;
    int m_counter = 0;
    // A default other than zero shows whether a key missing from the text leaves the field alone
    // or clears it.
    float m_volume = 1;
    std::string m_title;
    Mood m_mood = Mood::Calm;
    ItemData m_main;
    std::vector<int> m_list;
    std::vector<ItemData> m_items;
    void Describe(Fields& f) {
        f.Field("m_stopRateGame", m_stopRateGame);
        f.Field("m_counter", m_counter);
        f.Field("m_volume", m_volume);
        f.Field("m_title", m_title);
        f.Field("m_mood", m_mood);
        f.Field("m_main", m_main);
        f.Field("m_list", m_list);
        f.Field("m_items", m_items);
    }
    // Compares member by member and floats exactly, so a value such as 0.35f has to survive the
    // trip through text unchanged.
    bool operator==(const SampleData&) const = default;
};

// The usual persister: loads its file, or creates and saves defaults; journals every call.
class SamplePersister : public Behaviour, public IPersister {
    QLLBY_COMPONENT(SamplePersister)

public:
    std::string label = "P";
    std::string fileName = "sample.txt";
    // Described as component fields, so a template can set them from JSON, as the ratedata.txt
    // test does.
    void Describe(Fields& f) override {
        f.Field("label", label);
        f.Field("fileName", fileName);
    }
    std::string Path() const { return FileSystem::Join(FileSystem::PersistentDataPath(), fileName); }
    // Load gives nothing both for a missing file and for one it could not read. Either way the
    // defaults are saved at once, so the file exists after the first run. The journal entry comes
    // before the load and is written on both paths.
    void Init(IDataSerializer* s) override {
        J().push_back(label + ".Init");
        auto loaded = s->Load<SampleData>(Path());
        if (!loaded) {
            Log::Info("sample data doesnt exist, create new");
            data = SampleData{};
            s->Save(data, Path());
        } else {
            data = *loaded;
        }
    }
    // The registry calls this only after every persister's Init, so data owned by the others is
    // already loaded here.
    void StartPersister(GamePersisters* p) override {
        J().push_back(label + ".Start");
        registry = p;
    }
    void Save(IDataSerializer* s) override {
        J().push_back(label + ".Save");
        s->Save(data, Path());
    }
    // Only leaves a journal entry; the data stays as it was.
    void Reset(IDataSerializer*) override { J().push_back(label + ".Reset"); }
    SampleData data;
    GamePersisters* registry = nullptr;
};
QLLBY_REGISTER_COMPONENT(SamplePersister);

// Adds nothing but a type of its own. It is also a SamplePersister, which makes the order of the
// lookup by type matter.
class OtherPersister : public SamplePersister {
    QLLBY_COMPONENT(OtherPersister)
};
QLLBY_REGISTER_COMPONENT(OtherPersister);

// Reads the rate file from InitSystem, as a service after the registry may.
class PersistProbe : public Behaviour, public ISystem {
    QLLBY_COMPONENT(PersistProbe)

public:
    // Writes "none" if either the registry or the persister is missing, so a wrong start-up order
    // shows as a journal difference instead of a crash.
    void InitSystem() override {
        auto* registry = RuvoEngine::Instance()->GetSystem<GamePersisters>();
        auto* rate = registry ? registry->GetPersister<SamplePersister>() : nullptr;
        J().push_back("probe.counter=" + (rate ? std::to_string(rate->data.m_counter) : std::string("none")));
    }
    void StartSystem(RuvoEngine*) override {}
    void UpdateSystem(float) override {}
    void OnChangeScene(int) override {}
};
QLLBY_REGISTER_COMPONENT(PersistProbe);

class PersistTest : public AppTest {
protected:
    // The data member is built before this body runs, and the destructor body runs before it goes
    // away, so the path is not left pointing at a removed folder.
    PersistTest() { FileSystem::SetPersistentDataPath(data.path()); }
    ~PersistTest() override { FileSystem::SetPersistentDataPath(""); }
    std::string At(const std::string& name) const { return data.File(name); }
    TempDir data;
    JsonDataSerializer serializer;
};

// Every field differs from its default, so one that is lost in saving or loading shows up in the
// comparison.
SampleData Sample() {
    SampleData d;
    d.m_stopRateGame = true;
    d.m_counter = 3;
    d.m_volume = 0.35f;
    d.m_title = "Hallo Welt";
    d.m_mood = Mood::Happy;
    d.m_main = {7, "kite"};
    d.m_list = {1, 2};
    d.m_items = {{1, "a"}, {2, "b"}};
    return d;
}

// --- registry --------------------------------------------------------------------------------

TEST_F(PersistTest, RegistryWalksItsSubtreeInHierarchyOrderIncludingInactive) {
    NewScene();
    Node* root = Node::Create("Persisters");
    auto* registry = root->AddComponent<GamePersisters>();
    auto* r = root->AddComponent<SamplePersister>();
    r->label = "R";
    Node* s = Node::Create("S", root);
    // S is inactive and has a child of its own, so the walk must enter inactive nodes and go on
    // below them. Each persister gets its own file, or a later Init would load what an earlier one
    // saved.
    s->SetActive(false);
    auto* sp = s->AddComponent<OtherPersister>();
    sp->label = "S";
    sp->fileName = "s.txt";
    Node* t = Node::Create("T", s);
    auto* tp = t->AddComponent<SamplePersister>();
    tp->label = "T";
    tp->fileName = "t.txt";
    Node* u = Node::Create("U", root);  // a later sibling comes after S's whole subtree
    auto* up = u->AddComponent<SamplePersister>();
    up->label = "U";
    up->fileName = "u.txt";

    registry->InitSystem();
    // Two passes: every Init, then every Start. Each goes depth first, so T, below S, comes before
    // S's sibling U. Saving and resetting keep the same order.
    EXPECT_EQ(J(), (std::vector<std::string>{"R.Init", "S.Init", "T.Init", "U.Init", "R.Start", "S.Start",
                                             "T.Start", "U.Start"}));
    EXPECT_EQ(tp->registry, registry);
    J().clear();
    registry->SaveAll();
    registry->ResetPersisters();
    EXPECT_EQ(J(), (std::vector<std::string>{"R.Save", "S.Save", "T.Save", "U.Save", "R.Reset", "S.Reset",
                                             "T.Reset", "U.Reset"}));

    // The first match in hierarchy order wins. S and T are SamplePersisters too, but R on the root
    // comes first; asking for the interface gives R for the same reason.
    EXPECT_EQ(registry->GetPersister<SamplePersister>(), r);
    EXPECT_EQ(registry->GetPersister<OtherPersister>(), sp) << "a subclass is found by its own type";
    EXPECT_EQ(registry->GetPersister<IPersister>(), r);
    // The registry sits on the same node but is not a persister, so it does not find itself.
    EXPECT_EQ(registry->GetPersister<GamePersisters>(), nullptr);

    J().clear();
    // The second call neither loads again nor collects again: the list stays at 4 entries instead
    // of growing to 8.
    registry->InitSystem();
    EXPECT_TRUE(J().empty()) << "files are loaded once per run";
    EXPECT_EQ(registry->persisters().size(), 4u);
}

TEST_F(PersistTest, EveryFileIsInMemoryBeforeTheNextServiceInitialises) {
    TempDir res;
    res.Write("Templates/Systems/Persisters.json", R"({"name": "Persisters",
        "components": [{"type": "GamePersisters"}],
        "children": [{"name": "Rate", "active": false,
                      "components": [{"type": "SamplePersister", "label": "Rate", "fileName": "ratedata.txt"}]}]})");
    res.Write("Templates/Systems/Probe.json", R"({"name": "Probe", "components": [{"type": "PersistProbe"}]})");
    // Persisters is listed ahead of Probe, and the services are initialised in that order.
    // Swapped, the probe could ask before the rate file had been read.
    res.Write("Scenes/First.json", R"({"name": "First", "children": [{"name": "Engine", "components": [
        {"type": "RuvoEngine", "m_systemTemplates": ["Templates/Systems/Persisters", "Templates/Systems/Probe"]}]}]})");
    SampleData saved = Sample();
    // Saved before the scene loads, so the persister takes the loading path and creates no
    // defaults.
    ASSERT_TRUE(serializer.Save(saved, At("ratedata.txt")));
    Resources::SetRoot(res.path());
    app.scenes().SetBuildList({"Scenes/First"});
    ASSERT_TRUE(app.scenes().LoadSceneNow("First"));
    // Checked without a Step in between, so all of it must happen inside LoadSceneNow. The 3 comes
    // from the saved file; a default record would give 0.
    EXPECT_EQ(J(), (std::vector<std::string>{"Rate.Init", "Rate.Start", "probe.counter=3"}));
    auto* registry = RuvoEngine::Instance()->GetSystem<GamePersisters>();
    ASSERT_TRUE(registry);
    EXPECT_EQ(registry->GetPersister<SamplePersister>()->data, saved);
}

// --- JSON storage ------------------------------------------------------------------------------

TEST_F(PersistTest, SavesCompactJsonInDeclarationOrderAndLoadsItBack) {
    const std::string path = At("zovdata.txt");
    EXPECT_FALSE(serializer.Load<SampleData>(path)) << "no file: nothing, a first run";
    EXPECT_FALSE(serializer.Exists(path));

    SampleData d = Sample();
    ASSERT_TRUE(serializer.Save(d, path));
    // The float is written as 0.35; widened to double first, it would print as 0.3499999940395355.
    // The enum is a plain number and the nested records keep their own field order.
    EXPECT_EQ(ReadFile(path),
              R"({"m_stopRateGame":true,"m_counter":3,"m_volume":0.35,"m_title":"Hallo Welt","m_mood":2,)"
              R"("m_main":{"m_id":7,"m_name":"kite"},"m_list":[1,2],"m_items":[{"m_id":1,"m_name":"a"},)"
              R"({"m_id":2,"m_name":"b"}]})");
    EXPECT_TRUE(serializer.Exists(path));
    auto back = serializer.Load<SampleData>(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, d);

    // A shorter second save replaces the whole file.
    SampleData small;
    small.m_counter = 1;
    // If the file were not cut to its new length, the tail of the longer first save would remain
    // and spoil the JSON.
    ASSERT_TRUE(serializer.Save(small, path));
    const std::string shortText = serializer.ToJson(small, false);
    EXPECT_EQ(ReadFile(path), shortText);
    EXPECT_EQ(*serializer.Load<SampleData>(path), small);
    // 0xEF is the first byte of a UTF-8 byte-order mark. The record holds only ASCII, so finding
    // it anywhere would mean a mark was written.
    EXPECT_EQ(ReadFile(path).find(char(0xEF)), std::string::npos) << "no byte-order mark";

    serializer.Delete(path);
    EXPECT_FALSE(serializer.Exists(path));
    serializer.Delete(path);  // a missing file: nothing happens
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(PersistTest, PrettyTextAndRecordTextReadBack) {
    SampleData d = Sample();
    const std::string pretty = serializer.ToJson(d, true);
    EXPECT_NE(pretty.find('\n'), std::string::npos);
    // Unlike Load, this returns the record itself, so failure cannot be told from the result:
    // broken text gives defaults too.
    EXPECT_EQ(serializer.LoadJsonText<SampleData>(pretty), d);

    // Keys the text lacks keep the defaults; keys the record lacks are ignored.
    SampleData partial = serializer.LoadJsonText<SampleData>(R"({"m_counter":9,"m_gone":1})");
    EXPECT_EQ(partial.m_counter, 9);
    EXPECT_EQ(partial.m_volume, 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    // Empty text and broken text both give the defaults, but only the broken one is logged, since
    // having no record yet is normal.
    EXPECT_EQ(serializer.LoadJsonText<SampleData>(""), SampleData{});
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "no text: a record never saved";
    EXPECT_EQ(serializer.LoadJsonText<SampleData>("{\"m_counter\":"), SampleData{});
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "record text cannot be read"), 1);
}

TEST_F(PersistTest, BrokenUtf8InATextIsStillSaved) {
    SampleData d;
    d.m_title = "bad \xff\xfe end";
    ASSERT_TRUE(serializer.Save(d, At("broken.txt")));
    auto back = serializer.Load<SampleData>(At("broken.txt"));
    ASSERT_TRUE(back);
    // The bytes FF and FE never occur in valid UTF-8. Each is replaced on its own by U+FFFD, which
    // takes the three bytes EF BF BD, so two bad bytes become two marks and the text around them
    // stays.
    EXPECT_EQ(back->m_title, "bad \xEF\xBF\xBD\xEF\xBF\xBD end");
}

TEST_F(PersistTest, FoldersAreMadeInsideTheDataFolderOnly) {
    SampleData d = Sample();
    ASSERT_TRUE(serializer.Save(d, At("SceneData/kitchen.json")));
    EXPECT_EQ(*serializer.Load<SampleData>(At("SceneData/kitchen.json")), d);

    TempDir elsewhere;
    // The target lies outside the persistent data path, so Save must return false and must not
    // create the missing folder on the way.
    EXPECT_FALSE(serializer.Save(d, elsewhere.File("missing/x.json")));
    EXPECT_FALSE(fs::exists(elsewhere.File("missing")));
}

TEST_F(PersistTest, AFailedSaveLeavesThePreviousFileWhole) {
    const std::string path = At("ratedata.txt");
    SampleData first = Sample();
    ASSERT_TRUE(serializer.Save(first, path));
    const std::string before = ReadFile(path);
    FileSystem::SetWriteFailureForTest(true);
    EXPECT_FALSE(serializer.Save(SampleData{}, path));
    EXPECT_EQ(ReadFile(path), before);
    // The folder must hold the old file alone: whatever a save writes beside it has to be gone
    // after a failure.
    EXPECT_EQ(FileSystem::ListFiles(data.path()), std::vector<std::string>{"ratedata.txt"}) << "no temporary left";
}

// A file that exists but is not the record is moved aside, never overwritten by the defaults.
TEST_F(PersistTest, UnreadableFilesAreMovedAsideAndReplacedByDefaults) {
    // The last three are valid JSON but not objects, so a clean parse is not enough: a record
    // needs an object at the top.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"blank", " \n\t"},
        {"torn", R"({"m_stopRateGame":true,"m_coun)"},
        {"not json", "hello"},
        {"a number", "42"},
        {"a list", "[1,2]"},
        {"a string", "\"text\""},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        log.Clear();
        J().clear();
        data.Write("sample.txt", text);
        // Clears the copy left by the previous round. With the name still taken, the next bad file
        // would get a numbered one, as the next test shows, and the checks below would look in the
        // wrong place.
        fs::remove(At("sample.txt.bad"));

        Node* root = Node::Create("Persisters");
        auto* registry = root->AddComponent<GamePersisters>();
        auto* p = root->AddComponent<SamplePersister>();
        // One call covers the whole recovery: the load moves the bad file aside and returns
        // nothing, then Init saves defaults under the original name.
        registry->InitSystem();

        EXPECT_EQ(p->data, SampleData{});
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, "sample.txt cannot be read"), 1);
        EXPECT_TRUE(log.Contains("sample data doesnt exist, create new"));
        ASSERT_TRUE(fs::exists(At("sample.txt.bad")));
        EXPECT_EQ(ReadFile(At("sample.txt.bad")), text) << "the bad file survives beside the new one";
        EXPECT_EQ(ReadFile(At("sample.txt")), serializer.ToJson(SampleData{}, false));
        // Removes this round's persisters, so each case begins with a new registry; one that has
        // already loaded would not read the next file.
        Object::DestroyImmediate(root);
    }
}

TEST_F(PersistTest, EarlierBadCopiesAndAFolderInTheWaySurviveTheNextBadFile) {
    // A folder already holds the first backup name. The bad file must go to the next free name,
    // sample.txt.bad-2, and leave the folder's contents alone.
    data.Write("sample.txt.bad/photos/one.png", "photo");
    data.Write("sample.txt", "torn {");
    EXPECT_FALSE(serializer.Load<SampleData>(At("sample.txt")));
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "kept as " + At("sample.txt.bad-2")), 1);
    EXPECT_EQ(ReadFile(At("sample.txt.bad/photos/one.png")), "photo");
    EXPECT_EQ(ReadFile(At("sample.txt.bad-2")), "torn {");
}

TEST_F(PersistTest, AFieldOfTheWrongKindKeepsItsDefaultAndTheRestLoads) {
    // The text is an object, so it still counts as the record and is not moved aside. Only
    // m_counter is refused, with one warning naming it, while m_title loads.
    data.Write("sample.txt", R"({"m_counter":"lots","m_title":"kept"})");
    auto back = serializer.Load<SampleData>(At("sample.txt"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_counter, 0);
    EXPECT_EQ(back->m_title, "kept");
    EXPECT_FALSE(fs::exists(At("sample.txt.bad")));
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "m_counter"), 1);
}

// --- maps --------------------------------------------------------------------------------------

struct Roster {
    std::string m_owner;
    SerializableDictionary<std::string, int> m_counts;
    // JSON object keys can only be strings; separate key and value lists let int keys stay
    // numbers, as the [3,1] below shows.
    SerializableDictionary<int, ItemData> m_items;
    void Describe(Fields& f) {
        f.Field("m_owner", m_owner);
        f.Field("m_counts", m_counts);
        f.Field("m_items", m_items);
    }
};

using Counts = SerializableDictionary<std::string, int>;

// Copied into a vector so that the comparison covers the order of the entries too.
std::vector<std::pair<std::string, int>> Entries(const Counts& m) { return {m.begin(), m.end()}; }

TEST_F(PersistTest, MapsTravelAsParallelKeyAndValueLists) {
    Counts m;
    // Added after "b" and written after it: the map keeps insertion order and does not sort.
    m["b"] = 2;
    m["a"] = 1;
    EXPECT_EQ(serializer.ToJson(m, false), R"({"keyData":["b","a"],"valueData":[2,1]})") << "the map's own order";

    struct Case {
        const char* what;
        const char* json;
        std::vector<std::pair<std::string, int>> expect;
    };
    // Pairs are matched by index up to the shorter list, so three keys with two values give two
    // pairs. In the bad-pair row, 5 is no string key and goes together with its value 2; "c" keeps
    // the 3 at its own index and does not slide down to 2.
    const Case cases[] = {
        {"parallel", R"({"keyData":["a","b"],"valueData":[1,2]})", {{"a", 1}, {"b", 2}}},
        {"more keys than values", R"({"keyData":["a","b","c"],"valueData":[1,2]})", {{"a", 1}, {"b", 2}}},
        {"more values than keys", R"({"keyData":["a"],"valueData":[1,2]})", {{"a", 1}}},
        {"repeated key: the later value", R"({"keyData":["a","a"],"valueData":[1,2]})", {{"a", 2}}},
        {"a bad pair is dropped alone", R"({"keyData":["a",5,"c"],"valueData":[1,2,3]})", {{"a", 1}, {"c", 3}}},
        {"empty", R"({"keyData":[],"valueData":[]})", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Entries(serializer.LoadJsonText<Counts>(c.json)), c.expect);
    }

    Roster r;
    r.m_owner = "kid";
    r.m_counts["x"] = 4;
    r.m_items[3] = {3, "ball"};
    r.m_items[1] = {1, "doll"};
    ASSERT_TRUE(serializer.Save(r, At("charactersData.txt")));
    EXPECT_EQ(ReadFile(At("charactersData.txt")),
              R"({"m_owner":"kid","m_counts":{"keyData":["x"],"valueData":[4]},"m_items":{"keyData":[3,1],)"
              R"("valueData":[{"m_id":3,"m_name":"ball"},{"m_id":1,"m_name":"doll"}]}})");
    auto back = serializer.Load<Roster>(At("charactersData.txt"));
    ASSERT_TRUE(back);
    EXPECT_EQ(Entries(back->m_counts), Entries(r.m_counts));
    ASSERT_EQ(back->m_items.size(), 2u);
    // The order survives loading as well: 3 was added first and stays first, although 1 is
    // smaller.
    EXPECT_EQ(back->m_items.begin()->first, 3);
    EXPECT_EQ(*back->m_items.TryGet(1), (ItemData{1, "doll"}));

    // A whole save that is a map, with a map form missing its lists: not the record, moved aside.
    data.Write("counts.txt", R"({"keys":["a"]})");
    // A record ignores keys it does not know, but a map without its two lists is refused as a
    // whole.
    EXPECT_FALSE(serializer.Load<Counts>(At("counts.txt")));
    EXPECT_TRUE(fs::exists(At("counts.txt.bad")));
}

// --- text tables -------------------------------------------------------------------------------

TEST(CJsonTest, ReadsFlatTextTables) {
    using Table = std::unordered_map<std::string, std::string>;
    struct Case {
        const char* what;
        std::string text;
        Table expect;
    };
    // The reader scans for quoted key and value pairs instead of parsing strictly. A malformed
    // entry is skipped and reading resumes at the next pair, so {"n": 5, "t1":"Hello"} yields t1
    // alone; text cut off at the end keeps the pairs before the cut. Without an opening brace
    // there is no result at all. Escapes are not decoded, so a backslash and the letter after it
    // remain two characters.
    const Case cases[] = {
        {"two pairs, spaces around the second colon", "{\"t1\":\"Hello\", \"t2\" : \"World\"}",
         {{"t1", "Hello"}, {"t2", "World"}}},
        {"line breaks and tabs between entries", "{\n\t\"a\":\t\"x y\",\r\n\t\"b\":\n\"z\"\n}", {{"a", "x y"}, {"b", "z"}}},
        {"a key with no value, then a pair", "{\"a\", \"t1\":\"Hello\"}", {{"t1", "Hello"}}},
        {"a key with no value, then a pair, no space", "{\"a\",\"t1\":\"Hello\"}", {{"t1", "Hello"}}},
        {"a key and a quote, then a pair", "{\"a\" \"t1\":\"Hello\"}", {{"t1", "Hello"}}},
        {"an unquoted value, then a pair", "{\"n\": 5, \"t1\":\"Hello\"}", {{"t1", "Hello"}}},
        {"an empty value", "{\"t1\":\"\"}", {{"t1", ""}}},
        {"no opening brace", "\"t1\":\"Hello\"", {}},
        {"empty text", "", {}},
        {"only a brace", "{", {}},
        {"a backslash stays", "{\"t1\":\"a\\nb\"}", {{"t1", "a\\nb"}}},
        {"unterminated key", "{\"t1\":\"Hello\", \"t2", {{"t1", "Hello"}}},
        {"key at the very end", "{\"t1\":\"Hello\", \"t2\"", {{"t1", "Hello"}}},
        {"colon at the very end", "{\"t1\":\"Hello\", \"t2\":", {{"t1", "Hello"}}},
        {"unterminated value", "{\"t1\":\"Hello\", \"t2\":\"Wor", {{"t1", "Hello"}}},
        {"a repeated key keeps the later text", "{\"t\":\"one\",\"t\":\"two\"}", {{"t", "two"}}},
        {"UTF-8 texts", "{\"hi\":\"\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7\"}", {{"hi", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7"}}},
    };
    // One reader serves every row, so nothing from one text may carry over into the next.
    CJson reader;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(reader.Deserialize(c.text), c.expect);
    }
}

}  // namespace

