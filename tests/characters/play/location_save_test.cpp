// A location's save file through the real play scene: the first visit, the walk, the file and
// the rebuild, and what happens to bad or hostile files.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "characters/zov_character.h"
#include "framework/persistence/json_data_serializer.h"
#include "play/engine/objects/zov_object.h"
#include "play/persistence/zov_scene_object_creator.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "tests/play/persistence/location_scene.h"

using namespace location_scene;
using platform::FileSystem;
using platform::Json;
using platform::Node;

namespace {

// Local position, rotation about z in degrees and x/y scale. The z parts of position and scale are
// not compared.
struct Pose {
    float x, y, rotation, scaleX, scaleY;
};

// The ASSERT returns from this helper alone, so after a missing node the calling test goes on to
// its next check. Rotation gets a tolerance of 0.001 degrees because it does not come back bit for
// bit; position and scale are held to float equality.
void ExpectPose(const Node* node, const Pose& pose) {
    ASSERT_TRUE(node);
    SCOPED_TRACE(node->Path());
    EXPECT_FLOAT_EQ(node->localPosition().x, pose.x);
    EXPECT_FLOAT_EQ(node->localPosition().y, pose.y);
    EXPECT_NEAR(node->localRotationZ(), pose.rotation, 1e-3);
    EXPECT_FLOAT_EQ(node->localScale().x, pose.scaleX);
    EXPECT_FLOAT_EQ(node->localScale().y, pose.scaleY);
}

// Folds value and active flag into one number, in component order: an active 11 followed by an
// inactive 22 gives {11, -22}. A value of 0 would hide the flag, so the tests use nonzero values.
std::vector<int> Counts(const Node* node) {
    std::vector<int> out;
    for (KeptCount* c : node->GetComponents<KeptCount>()) out.push_back(c->IsActive() ? c->value : -c->value);
    return out;
}

// With exceptions turned off, broken text gives a discarded value instead of a throw. Such a value
// is not an object, so an is_object check after the call catches it.
Json Parse(const std::string& text) { return Json::parse(text, nullptr, false); }

// Returns the first match as a pointer into the list, so the parsed document has to outlive the
// result. A missing name gives null, which callers assert on before reading fields.
const Json* RecordNamed(const Json& list, const std::string& name) {
    for (const Json& r : list)
        if (r.value("m_objectName", "") == name) return &r;
    return nullptr;
}

// The same lookup for records still in memory. Null entries are skipped, and the returned pointer
// is borrowed from the list's shared_ptr.
template <class R>
const R* RecordNamedIn(const std::vector<std::shared_ptr<R>>& list, const std::string& name) {
    for (const auto& r : list)
        if (r && r->m_objectName == name) return r.get();
    return nullptr;
}

class LocationSaveTest : public LocationTest {};

// There is no file at the start, so entering has to create one from the resource layout and then
// build the scene from it. The checks go the same way: file text first, then the replaced groups,
// then poses and components of the built nodes.
TEST_F(LocationSaveTest, TheFirstVisitCopiesTheBuiltInLayoutAndBuildsIt) {
    ASSERT_TRUE(Enter());
    EXPECT_EQ(SaveText(), kDefaultLayout) << "the resource text is copied unchanged";
    EXPECT_TRUE(log.Contains("load progess result  = False"));

    // The authored group is replaced by the location's; the navigation group too, in place.
    EXPECT_EQ(Find("Content/GameplayGroup/AuthoredOnly"), nullptr);
    EXPECT_EQ(Find("Content/NavigationGroup/AuthoredSign"), nullptr);
    ExpectPose(Find("Content/NavigationGroup"), {3, 4, 0, 1, 1});
    EXPECT_NE(Find("Content/NavigationGroup/DoorSign"), nullptr);
    // The new group has to take a fixed place among its siblings, directly after the tap area, and
    // not simply land at the end of the content node.
    EXPECT_EQ(Group()->GetSiblingIndex(), Find("Content/TapAreaCameraMover")->GetSiblingIndex() + 1);
    auto* box = Find("Content/TapAreaCameraMover")->GetComponent<platform::BoxCollider2D>();
    EXPECT_FLOAT_EQ(box->size().x, 6);
    EXPECT_FLOAT_EQ(box->size().y, 3);

    ExpectPose(Find("Content/GameplayGroup/Shelf/Top"), {0, 1.5f, 0, 1, 1});
    ExpectPose(Find("Content/GameplayGroup/Shelf/Top/Cup"), {0.5f, 0.25f, 90, 2, 2});
    ExpectPose(Find("Content/GameplayGroup/Basket/Parts/Inside/Ball"), {0, 0, 0, 0.5f, 0.5f});
    ExpectPose(Find("Content/GameplayGroup/Basket/Parts/Inside"), {0, 0.25f, 0, 1, 1});
    EXPECT_EQ(Counts(Find("Content/GameplayGroup/Lamp")), std::vector<int>{5});
    // Two components of one class each take their own record, the second one inactive.
    EXPECT_EQ(Counts(Find("Content/GameplayGroup/Shelf/Top/Cup")), (std::vector<int>{11, -22}));
    EXPECT_EQ(Find("Content/GameplayGroup/Shelf/Top/Cup")->GetComponent<ZovObject>()->OriginalScene, kLocation);
}

// Adds nodes of several kinds to a freshly built location and checks which list each lands in:
// m_moveableObjects, the main record's m_childData, or neither.
TEST_F(LocationSaveTest, AWalkRecordsParentPathsAndLeavesOutWhatIsNotSaved) {
    ASSERT_TRUE(Enter());
    Node* group = Group();
    Node* basket = Find("Content/GameplayGroup/Basket");
    Node* lamp = Find("Content/GameplayGroup/Lamp");
    // A movable object directly in the basket, one inside the lamp (a play object that is not
    // movable), one below an unsaveable node, and plain nodes below the unsaveable one.
    auto movable = [](const std::string& name, Node* parent) {
        // ZovObject together with ZovMoveCollider is what makes a node movable for the walk. The
        // lamp lacks the collider, so it ends up among the child records.
        Node* n = Node::Create(name, parent);
        n->AddComponent<ZovObject>();
        n->AddComponent<ZovMoveCollider>();
        return n;
    };
    movable("Apple", basket);
    movable("Pear", lamp);
    Node* junk = Find("Content/GameplayGroup/Junk");
    Node::Create("JunkChild", junk);
    movable("Plum", junk);
    Node::Create("Bad/Name", group);
    // Parent paths join names with "/", so a name that holds one could not be told from two
    // levels. Such nodes are logged and left out, movable or not.
    movable("Odd/Fruit", group);

    ASSERT_TRUE(Registry());
    Registry()->SaveAll();
    const Json saved = Parse(SaveText());
    ASSERT_TRUE(saved.is_object());

    const Json& moveable = saved["m_moveableObjects"];
    struct Expect {
        std::string name, parent;
    };
    std::vector<std::string> names;
    for (const Json& r : moveable) names.push_back(r["m_objectName"]);
    // The order is depth first: the cup below the shelf comes before the basket, and the apple
    // follows the ball because it was added as the basket's last child.
    EXPECT_EQ(names, (std::vector<std::string>{"Cup", "Pear", "Plum", "Basket", "Ball", "Apple"}))
        << "hierarchy order; \"Odd/Fruit\" is left out";
    // The form of m_parent tells what the parent is. Directly in the group it is empty; inside a
    // movable object it is a path without a final slash, such as "Basket/Parts/Inside"; below
    // fixed nodes it ends in a slash, such as "Shelf/Top/".
    for (const Expect& e : {Expect{"Basket", ""}, Expect{"Ball", "Basket/Parts/Inside"}, Expect{"Apple", "Basket"},
                            Expect{"Pear", "Lamp/"}, Expect{"Plum", "Junk/"}, Expect{"Cup", "Shelf/Top/"}}) {
        const Json* r = RecordNamed(moveable, e.name);
        ASSERT_TRUE(r) << e.name;
        EXPECT_EQ((*r)["m_parent"], e.parent) << e.name;
    }

    const Json& main = saved["m_mainData"];
    // Name and parent are compared as pairs, so a right name under a wrong parent fails too. Child
    // records use no final slash: Top has the parent "Shelf".
    std::vector<std::pair<std::string, std::string>> children;
    for (const Json& r : main["m_childData"]) children.emplace_back(r["m_objectName"], r["m_parent"]);
    EXPECT_EQ(children,
              (std::vector<std::pair<std::string, std::string>>{{"Shelf", ""}, {"Top", "Shelf"}, {"Lamp", ""}}))
        << "movable objects, the unsaveable node with what is below it, and the \"/\" name are not child records";
    EXPECT_FALSE(main.contains("m_saveableComponent")) << "the group has no filed components";
    // The default Json() is null, so a missing component list shows up as a failed comparison and
    // not as an exception.
    EXPECT_EQ(RecordNamed(moveable, "Basket")->value("m_saveableComponent", Json()),
              Json::parse(R"([{"m_componentID":"ZovMoveCollider","m_active":1,"m_jsonStringData":""}])"))
        << "the move collider is the basket's only play component";
    EXPECT_TRUE(log.Contains("Bad/Name"));
    EXPECT_TRUE(log.Contains("Odd/Fruit"));
}

// Changes parents, poses, component values and the tap area, saves, enters again and compares. A
// second save must then give the same text, which shows that rounding and angle forms settle after
// one pass.
TEST_F(LocationSaveTest, ALocationComesBackExactlyAsItWasLeft) {
    ASSERT_TRUE(Enter());
    // Move things around: the cup into the basket, the ball onto the shelf's top, new poses.
    Node* cup = Find("Content/GameplayGroup/Shelf/Top/Cup");
    Node* ball = Find("Content/GameplayGroup/Basket/Parts/Inside/Ball");
    cup->SetParent(Find("Content/GameplayGroup/Basket/Parts/Inside"), false);
    cup->SetLocalPosition({-0.25f, 1.23456f, 0});
    // Written as -90 and expected back as 270, both in the record and on the rebuilt node.
    cup->SetLocalRotationZ(-90);
    cup->SetLocalScale({0.75f, 1.5f, 1});
    ball->SetParent(Find("Content/GameplayGroup/Shelf/Top"), false);
    ball->SetLocalPosition({0.125f, 0, 0});
    // An angle just below a full turn. The record holds it as about -0.001, and the rebuilt node
    // reads 359.999 again, so the two forms have to be treated as one angle.
    ball->SetLocalRotationZ(359.999f);
    Find("Content/GameplayGroup/Shelf")->SetLocalPosition({-3, 0.5f, 0});
    auto cups = cup->GetComponents<KeptCount>();
    cups[0]->value = 7;
    // The active flags are swapped against the layout, where the first count is active and the
    // second is not. The expected {-7, 8} therefore cannot come from the built-in state.
    cups[0]->SetIsActive(false);
    cups[1]->value = 8;
    cups[1]->SetIsActive(true);
    Find("Content/GameplayGroup/Lamp")->GetComponent<KeptCount>()->value = 9;
    ball->GetComponent<KeptCount>()->value = 3;
    Find("Content/TapAreaCameraMover")->GetComponent<platform::BoxCollider2D>()->SetSize({10, 4});

    Find("Game")->GetComponent<ZovGameController>()->Save();
    const std::string first = SaveText();
    const Json saved = Parse(first);
    const Json* cupRecord = RecordNamed(saved["m_moveableObjects"], "Cup");
    ASSERT_TRUE(cupRecord);
    // 1.23456 is rounded to 1.235. The rebuilt cup is then compared with 1.235 too, since the
    // further digits are gone.
    EXPECT_EQ((*cupRecord)["m_position"], Json::parse("[-0.25,1.235]")) << "3 decimals";
    EXPECT_FLOAT_EQ((*cupRecord)["m_rotation"].get<float>(), 270);
    EXPECT_NEAR(RecordNamed(saved["m_moveableObjects"], "Ball")->at("m_rotation").get<float>(), -0.001, 1e-4);
    EXPECT_EQ(saved["m_tapSize"], Json::parse(R"({"x":10.0,"y":4.0})"));

    // Entering again rebuilds the location from the file just written. Nodes are looked up by path
    // from here on, because the earlier pointers belong to the scene that was left.
    ASSERT_TRUE(Enter());
    ExpectPose(Find("Content/GameplayGroup/Shelf"), {-3, 0.5f, 0, 1, 1});
    ExpectPose(Find("Content/GameplayGroup/Basket/Parts/Inside/Cup"), {-0.25f, 1.235f, 270, 0.75f, 1.5f});
    ExpectPose(Find("Content/GameplayGroup/Shelf/Top/Ball"), {0.125f, 0, 359.999f, 0.5f, 0.5f});
    EXPECT_EQ(Counts(Find("Content/GameplayGroup/Basket/Parts/Inside/Cup")), (std::vector<int>{-7, 8}));
    EXPECT_EQ(Counts(Find("Content/GameplayGroup/Lamp")), std::vector<int>{9});
    EXPECT_EQ(Counts(Find("Content/GameplayGroup/Shelf/Top/Ball")), std::vector<int>{3});
    EXPECT_FLOAT_EQ(Find("Content/TapAreaCameraMover")->GetComponent<platform::BoxCollider2D>()->size().x, 10);

    // Saving the rebuilt location again writes the same file.
    Find("Game")->GetComponent<ZovGameController>()->Save();
    EXPECT_EQ(SaveText(), first);
}

// The cup's home is changed to ferlaroom1 while it stands in this room, and the basket, which is
// at home, is put on the moved list by hand. The walk has to correct both entries before the list
// is written.
TEST_F(LocationSaveTest, TheMovedObjectsListIsSavedAfterTheWalkThatEditsIt) {
    // The cup's home is another location; the basket's is this one.
    std::string layout = kDefaultLayout;
    const std::string from = R"("m_templatePath":"Cup","m_originalScene":"ferlaroom2")";
    // If the searched text were not in the layout, find would give npos and replace would throw,
    // so a changed layout cannot slip through unnoticed.
    layout.replace(layout.find(from), from.size(), R"("m_templatePath":"Cup","m_originalScene":"ferlaroom1")");
    // The edited layout has to be in the resources before entering, as the first visit copies it
    // into the save.
    res.Write(std::string("JSON/SceneData/") + kLocation + ".json", layout);
    ASSERT_TRUE(Enter());
    auto* moved = Registry()->GetPersister<MovedListLog>();
    moved->AddName("Basket");
    // Entering and the calls above may have left lines behind; the comparison below is about the
    // save alone.
    Journal().clear();
    Registry()->SaveAll();
    // The list ends up as just "Cup": the basket was dropped because it is at home, and the cup
    // was added because it is not. Saving the list before the walk would have written "Basket".
    EXPECT_EQ(Journal(), (std::vector<std::string>{"last registered saved", "moved list saved: Cup"}))
        << "registered before the location, the list still saves last, with the walk's changes";
}

// Each round plants a damaged save, enters, and expects three things: the damaged text kept under
// ".bad", the built-in layout as the new save, and a complete scene.
TEST_F(LocationSaveTest, AnUnreadableSaveIsMovedAsideAndTheBuiltInLayoutUsed) {
    const std::string valid = kDefaultLayout;
    struct Case {
        std::string name, text;
    };
    // The four texts fail at different points. The first three do not parse; "[1,2,3]" is valid
    // JSON but an array where a record is needed.
    for (const Case& c : {Case{"empty", ""}, Case{"torn", valid.substr(0, valid.size() / 2)},
                          Case{"not JSON", "\x01\x02garbage"}, Case{"not a record", "[1,2,3]"}}) {
        SCOPED_TRACE(c.name);
        // The copy from the round before is removed first, so the check below cannot be met by an
        // old file.
        FileSystem::DeleteFile(SavePath() + ".bad");
        ASSERT_TRUE(FileSystem::WriteAllText(SavePath(), c.text, true));
        log.Clear();
        ASSERT_TRUE(Enter());
        EXPECT_EQ(FileSystem::ReadAllText(SavePath() + ".bad"), c.text) << "kept as it was";
        EXPECT_TRUE(log.Contains("cannot be read"));
        EXPECT_EQ(SaveText(), kDefaultLayout);
        EXPECT_NE(Find("Content/GameplayGroup/Shelf/Top/Cup"), nullptr);
        Step(3, kDt);  // play goes on
    }
}

TEST_F(LocationSaveTest, RecordsThatCannotBeBuiltAreWrittenBackUnchanged) {
    // A template that is gone, a location template that is gone, hostile template paths and
    // homes, and a child node whose shared template is gone.
    const std::vector<std::string> unbuilt = {
        R"({"m_objectName":"Kettle","m_position":[1.0,1.0],"m_scale":[1.0,1.0],"m_rotation":0.0,"m_parent":"",)"
        R"("m_templatePath":"Renamed/Kettle","m_originalScene":"ferlaroom2","m_childData":[]})",
        R"({"m_objectName":"Ghost","m_position":[0.0,0.0],"m_scale":[1.0,1.0],"m_rotation":0.0,"m_parent":"",)"
        R"("m_templatePath":"","m_originalScene":"ferlastore9","m_childData":[]})",
        R"({"m_objectName":"Escape","m_position":[0.0,0.0],"m_scale":[1.0,1.0],"m_rotation":0.0,"m_parent":"",)"
        R"("m_templatePath":"../../Scenes/Gameplay","m_originalScene":"","m_childData":[]})",
        R"({"m_objectName":"Rooted","m_position":[0.0,0.0],"m_scale":[1.0,1.0],"m_rotation":0.0,"m_parent":"",)"
        R"("m_templatePath":"/etc/passwd","m_originalScene":"","m_childData":[]})",
        R"({"m_objectName":"Slashed","m_position":[0.0,0.0],"m_scale":[1.0,1.0],"m_rotation":0.0,"m_parent":"",)"
        R"("m_templatePath":"Objects\\Cup","m_originalScene":"","m_childData":[]})",
        R"({"m_objectName":"Drive","m_position":[0.0,0.0],"m_scale":[1.0,1.0],"m_rotation":0.0,"m_parent":"",)"
        R"("m_templatePath":"C:Cup","m_originalScene":"","m_childData":[]})",
        R"({"m_objectName":"Stray","m_position":[0.0,0.0],"m_scale":[1.0,1.0],"m_rotation":0.0,"m_parent":"",)"
        R"("m_templatePath":"","m_originalScene":"..","m_childData":[]})",
        R"({"m_objectName":"Homeless","m_position":[0.0,0.0],"m_scale":[1.0,1.0],"m_rotation":0.0,"m_parent":"",)"
        R"("m_templatePath":"Cup","m_originalScene":"../../etc","m_childData":[]})",
    };
    std::string layout = kDefaultLayout;
    // The cup's body now comes from a shared template that does not exist.
    const std::string body = R"("m_parent":"Parts","m_templatePath":"","m_originalScene":""}]}]})";
    // The text closes the child list, the record, the movable list and the document, so it can
    // match just at the very end. rfind finds it there, and the assert stops the test if the
    // layout no longer ends this way.
    ASSERT_NE(layout.rfind(body), std::string::npos);
    layout.replace(layout.rfind(body), body.size(),
                   R"("m_parent":"Parts","m_templatePath":"","m_originalScene":""},{"m_objectName":"Lid",)"
                   R"("m_position":[0.0,0.5],"m_scale":[1.0,1.0],"m_rotation":0.0,"m_parent":"Parts/Body",)"
                   R"("m_templatePath":"Gone/Lid","m_originalScene":"","m_saveableComponent":[{"m_componentID":)"
                   R"("KeptCount","m_active":1,"m_jsonStringData":"{\"value\":4}"}]}]}]})");
    std::string records;
    for (const auto& r : unbuilt) records += "," + r;
    // The layout ends in "]}", the close of the movable list and of the document. Inserting two
    // characters before the end appends the records to that list, each with its own leading comma;
    // the parse check after it confirms the result.
    layout.insert(layout.size() - 2, records);
    ASSERT_TRUE(Parse(layout).is_object());
    ASSERT_TRUE(FileSystem::WriteAllText(SavePath(), layout, true));

    ASSERT_TRUE(Enter());
    // FindDeep looks through the whole group, so a refused record would also be noticed if it had
    // been built at some other depth.
    for (const char* name : {"Kettle", "Ghost", "Escape", "Rooted", "Slashed", "Drive", "Stray", "Homeless"})
        EXPECT_EQ(Group()->FindDeep(name), nullptr) << name;
    EXPECT_TRUE(log.Contains("is refused"));
    EXPECT_TRUE(log.Contains("not a plain name"));

    // Saved twice: each record is still there, exactly as read, and nothing else changed.
    for (int round = 0; round < 2; ++round) {
        Find("Game")->GetComponent<ZovGameController>()->Save();
        const Json saved = Parse(SaveText());
        const Json& moveable = saved["m_moveableObjects"];
        for (const auto& text : unbuilt) {
            const Json record = Parse(text);
            const Json* back = RecordNamed(moveable, record["m_objectName"]);
            ASSERT_TRUE(back) << record["m_objectName"];
            // Compared as parsed values with the record as it was planted, so a changed, lost or
            // added field fails.
            EXPECT_EQ(*back, record);
        }
        const Json* cup = RecordNamed(moveable, "Cup");
        ASSERT_TRUE(cup);
        const Json* lid = RecordNamed((*cup)["m_childData"], "Lid");
        ASSERT_TRUE(lid) << "the child record of a missing template is kept too";
        EXPECT_EQ((*lid)["m_templatePath"], "Gone/Lid");
        EXPECT_EQ((*lid)["m_parent"], "Parts/Body");
        // The component's data is a string holding JSON of its own. One level of escaping is
        // undone by parsing the file, and the inner text must then be the same as before.
        EXPECT_EQ((*lid)["m_saveableComponent"][0]["m_jsonStringData"], R"({"value":4})");
        EXPECT_EQ(Parse(SaveText())["m_mainData"], Parse(kDefaultLayout)["m_mainData"]);
    }
}

// Without the group's template there is no GameplayGroup node, so paths start right below Content.
// The group's record must still survive the save unchanged, or the layout would be lost along with
// the template.
TEST_F(LocationSaveTest, AMissingGroupTemplateKeepsTheGroupRecord) {
    FileSystem::DeleteFile(res.File(std::string("Templates/ClonedSceneNodes/") + kLocation + "/GameplayGroup.json"));
    ASSERT_TRUE(Enter());
    EXPECT_TRUE(log.Contains("no template for the gameplay group"));
    // The content node serves as the group; the objects are still built.
    EXPECT_NE(Find("Content/Basket/Parts/Inside/Ball"), nullptr);
    Find("Game")->GetComponent<ZovGameController>()->Save();
    EXPECT_EQ(Parse(SaveText())["m_mainData"], Parse(kDefaultLayout)["m_mainData"]);
}

// ferlaroom3 has neither file, so nothing can be built. The tap area keeps its authored width of
// 1, where the layout of the other location sets 6.
TEST_F(LocationSaveTest, WithNeitherSaveNorLayoutTheLocationStartsEmpty) {
    ASSERT_TRUE(Enter("ferlaroom3"));
    EXPECT_TRUE(log.Contains("resource scene data : ferlaroom3 doesnt exist!"));
    EXPECT_TRUE(log.Contains("no saved or built-in layout"));
    EXPECT_EQ(Find("Content/GameplayGroup"), nullptr) << "the authored group is gone, as for any location";
    EXPECT_FLOAT_EQ(Find("Content/TapAreaCameraMover")->GetComponent<platform::BoxCollider2D>()->size().x, 1)
        << "the authored tap area stays";
    Step(3, kDt);
}

// A new location's folder before its layout exists: its own group is built, so that its first
// save is a layout to start from.
TEST_F(LocationSaveTest, WithoutALayoutALocationFolderBuildsItsGroupWithoutMovables) {
    // The layout is removed but the location's templates stay, which is what sets this case apart
    // from a location with nothing at all.
    FileSystem::DeleteFile(res.File(std::string("JSON/SceneData/") + kLocation + ".json"));
    ASSERT_TRUE(Enter());
    EXPECT_TRUE(log.Contains("it is built from its templates without movable props"));
    EXPECT_NE(Find("Content/GameplayGroup"), nullptr);
    Find("Game")->GetComponent<ZovGameController>()->Save();
    const Json saved = Parse(SaveText());
    // The saved main record names the built group, and the movable list is there but empty, so the
    // file has the shape of a layout.
    EXPECT_EQ(saved["m_mainData"]["m_objectName"], "GameplayGroup");
    EXPECT_TRUE(saved["m_moveableObjects"].empty());
}

// The names try a parent folder, a subfolder, a drive prefix, the bare parent and a backslash.
// Each is tried on the persister directly, with load and save called afterwards to show that the
// refusal holds for both.
TEST_F(LocationSaveTest, LocationNamesThatWouldLeaveTheSaveFolderAreRefused) {
    ASSERT_TRUE(Enter());
    ZovGamePersister* persister = Location();
    for (const char* name : {"../outside", "a/b", "C:room", "..", "room\\x"}) {
        SCOPED_TRACE(name);
        log.Clear();
        persister->SetScene(name, Find("Content"), Group(), nullptr);
        EXPECT_TRUE(log.Contains("would leave its folder"));
        // An empty path is how the refused state shows from outside. Loading then reports false
        // and saving leaves the disk alone.
        EXPECT_EQ(ZovGamePersister::GetPath(), "");
        EXPECT_FALSE(persister->LoadProgress(false));
        persister->Save(Registry()->serializer());
    }
    // The folder still holds just the file from entering. The second check looks one level up,
    // where "../outside" would have landed.
    EXPECT_EQ(FileSystem::ListFiles(data.File("SceneData")), std::vector<std::string>{"ferlaroom2.json"});
    EXPECT_FALSE(FileSystem::Exists(data.File("outside.json")));
}

TEST_F(LocationSaveTest, ANameOnlyWalkerWritesNothing) {
    ASSERT_TRUE(Enter());
    const std::string before = SaveText();
    // The shelf is moved first so that a save which did walk the scene would give different text;
    // without this an equal file would prove nothing.
    Find("Content/GameplayGroup/Shelf")->SetLocalPosition({9, 9, 0});
    // Giving the name alone leaves the persister without scene nodes to walk. Saving in that state
    // must not replace a good file with an empty one.
    Location()->SetScene(kLocation);
    Registry()->SaveAll();
    EXPECT_EQ(SaveText(), before);
}

TEST_F(LocationSaveTest, FlushSaveDataEmptiesTheSaveFolder) {
    ASSERT_TRUE(Enter());
    // A second location's file shows that the whole folder is emptied and not just the current
    // location's save.
    ASSERT_TRUE(FileSystem::WriteAllText(SavePath("ferlaroom1"), "{}", true));
    Location()->FlushSaveData();
    EXPECT_TRUE(FileSystem::ListFiles(data.File("SceneData")).empty());
}

}  // namespace

namespace {

// The result is a flat list: the held object first, then the movable objects inside it. The ball
// is not nested in the basket's record but refers to it through m_parent.
TEST_F(LocationSaveTest, AHeldObjectIsRecordedWithTheMovableObjectsInsideIt) {
    ASSERT_TRUE(Enter());
    auto* basket = Find("Content/GameplayGroup/Basket")->GetComponent<ZovObject>();
    const auto records = Location()->GetObjectProgressSaver()->GetObjectHeldData(basket, false);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->m_objectName, "Basket");
    EXPECT_EQ(records[0]->m_parent, "") << "held: no place in the location";
    EXPECT_EQ(records[0]->m_templatePath, "Basket");
    EXPECT_EQ(records[0]->m_originalScene, kLocation);
    ASSERT_EQ(records[0]->m_childData.size(), 2u);
    // Comparing shared_ptr values checks for the same object, not equal contents, so a change made
    // through m_partsData also shows in the child list.
    EXPECT_EQ(records[0]->m_childData[0], records[0]->m_partsData) << "the parts node's record is the linked one";
    // Paths of an object's own children start below the object ("Parts"), while the path of a
    // movable object inside it starts with the object's name.
    EXPECT_EQ(records[0]->m_childData[1]->m_parent, "Parts");
    EXPECT_EQ(records[1]->m_objectName, "Ball");
    EXPECT_EQ(records[1]->m_parent, "Basket/Parts/Inside");
}

}  // namespace

namespace {

TEST_F(LocationSaveTest, CharactersAreLeftToTheCharacterSave) {
    ASSERT_TRUE(Enter());
    // A movable character and a plain character node: neither is in the location's records.
    Node* kid = Node::Create("Kid", Group());
    kid->AddComponent<ZovObject>();
    kid->AddComponent<ZovCharacter>();
    kid->AddComponent<ZovMoveCollider>();
    Node* adult = Node::Create("Adult", Find("Content/GameplayGroup/Shelf"));
    adult->AddComponent<ZovCharacter>();
    // The hand has no character component of its own; it is left out because it is below one.
    Node::Create("Hand", adult);
    Registry()->SaveAll();
    const Json saved = Parse(SaveText());
    EXPECT_EQ(RecordNamed(saved["m_moveableObjects"], "Kid"), nullptr);
    EXPECT_EQ(RecordNamed(saved["m_mainData"]["m_childData"], "Adult"), nullptr);
    EXPECT_EQ(RecordNamed(saved["m_mainData"]["m_childData"], "Hand"), nullptr);
    // A control: the walk did run and recorded ordinary objects.
    EXPECT_NE(RecordNamed(saved["m_moveableObjects"], "Cup"), nullptr);
}

}  // namespace

namespace {

TEST_F(LocationSaveTest, AnAuthoringWalkPrefixesPlayObjectNamesWithTheLocationsShortId) {
    ASSERT_TRUE(Enter());
    // A nested play object inside the cup: its record name is prefixed too.
    Node* straw = Node::Create("Straw", Find("Content/GameplayGroup/Shelf/Top/Cup/Parts"));
    // A play object without a move collider, so it becomes a child record of the cup and not an
    // entry in the movable list.
    straw->AddComponent<ZovObject>();
    // With the home blanked, the expected home below has to be filled in by the walk and cannot
    // simply be copied from the node.
    Find("Content/GameplayGroup/Basket")->GetComponent<ZovObject>()->OriginalScene = "";
    Location()->FlushSaveObjects();
    ASSERT_TRUE(Location()->GetObjectProgressSaver()->GetSceneStructure(true));
    const ZovGamePersisterData& data = *Location()->Data();
    std::vector<std::string> names, parents, homes;
    for (const auto& r : data.m_moveableObjects) {
        names.push_back(r->m_objectName);
        parents.push_back(r->m_parent);
        homes.push_back(r->m_originalScene);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"fr2Cup", "fr2Basket", "fr2Ball"}));
    // Paths use the prefixed names as well: the ball points to "fr2Basket/Parts/Inside", which
    // would otherwise match no record. The shelf is not a play object here and stays "Shelf/Top/".
    EXPECT_EQ(parents, (std::vector<std::string>{"Shelf/Top/", "", "fr2Basket/Parts/Inside"}));
    EXPECT_EQ(homes, (std::vector<std::string>(3, kLocation))) << "every movable object's home is this location";
    const auto& cupChildren = data.m_moveableObjects[0]->m_childData;
    // The cup's two original child nodes come first; the straw was added last and so has index 2.
    ASSERT_EQ(cupChildren.size(), 3u);
    EXPECT_EQ(cupChildren[2]->m_objectName, "fr2Straw");
    EXPECT_EQ(cupChildren[2]->m_parent, "Parts");
    // The main record's own play objects keep their names.
    EXPECT_NE(RecordNamedIn(data.m_mainData->m_childData, "Lamp"), nullptr);
}

}  // namespace

namespace {

// The save is written as text straight from the walk; it must be the document's bytes.
TEST_F(LocationSaveTest, TheWrittenSaveIsByteForByteTheRecordsDocument) {
    ASSERT_TRUE(Enter());
    Node* cup = Find("Content/GameplayGroup/Shelf/Top/Cup");
    cup->SetParent(Find("Content/GameplayGroup/Basket/Parts/Inside"), false);
    // These values are picked to stress number formatting: -0.1 has no exact binary form, 0.00001
    // vanishes at three decimals, and the lines below add negative zero, a negative count and a
    // very large scale.
    cup->SetLocalPosition({-0.1f, 1e-5f, 0});
    cup->SetLocalRotationZ(-0.0f);
    cup->GetComponents<KeptCount>()[0]->value = -7;
    Find("Content/GameplayGroup/Shelf")->SetLocalScale({1e7f, 0.3f, 1});
    Find("Game")->GetComponent<ZovGameController>()->Save();
    ASSERT_TRUE(Location()->Data());
    Json doc;
    platform::Fields writer = platform::Fields::Writer(doc);
    // The same records go through the general field writer into a document, giving a second route
    // to the text that the save has to match.
    writer.EncodeTo(*Location()->Data(), doc);
    const std::string text = SaveText();
    // Guards the comparison: two empty lists would agree without showing anything about the
    // records.
    EXPECT_FALSE(Location()->Data()->m_moveableObjects.empty());
    // The dump is compact, leaves non-ASCII text unescaped and replaces invalid UTF-8 instead of
    // throwing. The written save has to follow the same choices to match byte for byte.
    EXPECT_EQ(text, doc.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace
