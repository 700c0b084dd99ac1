// A character's object slots: held objects re-created from the record, the ones that cannot be
// written back unchanged, parents laid out, variants swapped, and the customisation screen.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/characters/character_scene.h"

using namespace character_scene;
using platform::Json;
using platform::Node;

namespace {

// One saved object record as JSON. The records made here find their object either by template path
// or by home scene and leave the other empty. Scale 1 and rotation 0 are starting values that a
// test can overwrite on the returned record.
Json Held(const std::string& name, const std::string& templatePath, const std::string& home = "",
          const std::string& parent = "", float x = 0, float y = 0) {
    // The braces decide the JSON type: a list of pairs that each start with a string becomes an
    // object, while {x, y} and {1, 1} hold plain numbers and become arrays.
    return {{"m_objectName", name}, {"m_position", {x, y}}, {"m_scale", {1, 1}}, {"m_rotation", 0},
            {"m_parent", parent}, {"m_templatePath", templatePath}, {"m_originalScene", home}};
}

// The rest of the record is plain (no saved parent, activity Nothing, default emotion), so what
// differs between the records of these tests is the list of held objects.
CharacterUnitData Holding(std::vector<CharacterObjectData> objects) {
    return CharacterUnitData(CharacterSceneData("room", TransformData(0, 0, 1, 1, 0), TransformData(0, 0, 1, 1, 0), "", 0,
                                                CharacterActivity::Nothing),
                             {255, 255, 255, 255}, CharacterEmotion::Default, {}, std::move(objects), 0);
}

// Children whose destruction has been requested are skipped, since they can still hang in the tree
// until a later step. A list read straight after a swap or a removal therefore shows what stays.
std::vector<std::string> Names(Node* n) {
    std::vector<std::string> out;
    for (auto& c : n->children())
        if (c && !c->IsDestroyRequested()) out.push_back(c->name());
    return out;
}

// rfind with position 0 matches at the start of the line alone, so "trash" does not pick up
// "untrash MyHat". An empty prefix matches each line and returns a copy of the whole journal.
std::vector<std::string> Lines(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : Journal())
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

class ObjectSlotTest : public CharacterSceneTest {
protected:
    // The record has to be saved before Load, which restores the held objects from it. A failed
    // load is an EXPECT here because the ASSERT macros need a function returning void; callers
    // check the returned view before using it.
    ZovCharacterView* LoadKid(const std::vector<CharacterObjectData>& objects, const std::string& viewFields = "") {
        Boot()->SaveCharacterData("kid1", Holding(objects));
        Journal().clear();
        EXPECT_TRUE(Load("room", "", CharacterJson("kid1", "[0, 0, 0]", viewFields)));
        // MyHat is the one name with a known template; other names give an empty string. The
        // record read back later is expected to carry this path.
        Walker()->templateOf = [](const std::string& name) {
            return name == "MyHat" ? std::string("Hats/Hat1") : std::string();
        };
        return View("kid1");
    }
};

TEST_F(ObjectSlotTest, HeldObjectsComeBackAndThoseThatCannotAreWrittenBackUnchanged) {
    // Two entries share the id "hat" and two share "toy". In each pair one object can be made and
    // one cannot: MyHat's template and Teddy's home scene lead to an object, Hats/Missing and
    // "attic" do not.
    const CharacterObjectData hat("hat", {Held("MyHat", "Hats/Hat1", "", "", 0.5f, 1)});
    const CharacterObjectData lostHat("hat", {Held("OldHat", "Hats/Missing")});
    const CharacterObjectData teddy("toy", {Held("Teddy", "", "room")});
    const CharacterObjectData ghost("toy", {Held("Ghost", "", "attic", "", 2, 2)});
    ZovCharacterView* view = LoadKid({hat, lostHat, teddy, ghost});
    ASSERT_TRUE(view);
    EXPECT_TRUE(log.Contains("\"OldHat\" cannot be re-created"));
    EXPECT_TRUE(log.Contains("\"Ghost\" cannot be re-created"));

    Node* hatSlot = Find("kid1/Parts/HatSlot");
    ASSERT_EQ(Names(hatSlot), (std::vector<std::string>{"MyHat"}));
    EXPECT_FLOAT_EQ(hatSlot->FindChild("MyHat")->localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(hatSlot->FindChild("MyHat")->localPosition().y, 1);
    Node* toySlot = Find("kid1/Parts/ToySlot");
    ASSERT_EQ(Names(toySlot), (std::vector<std::string>{"Teddy"}));
    EXPECT_EQ(toySlot->FindChild("Teddy")->GetComponent<ZovObject>()->OriginalScene, "room");
    // Each re-created object goes through the scene rebuild with its own mapping.
    std::vector<std::string> rebuild = Lines("");
    // std::erase drops each line equal to this one wherever it stands, so how often and when the
    // scene is set does not affect the comparison.
    std::erase(rebuild, "set scene room");
    // MyHat's five steps end before Teddy's begin. OldHat and Ghost add no line, so a record that
    // cannot be re-created does not reach the rebuild.
    EXPECT_EQ(rebuild, (std::vector<std::string>{"queue MyHat", "children MyHat", "name and position 1", "merge 1",
                                                    "moveable MyHat", "queue Teddy", "children Teddy",
                                                    "name and position 1", "merge 1", "moveable Teddy"}));

    // Reading the record writes to the journal too, so the lines left by the load are dropped
    // first.
    Journal().clear();
    const CharacterUnitData record = view->GetCharacterUnitData();
    // The failed entries keep their places among the others: the order stays MyHat, OldHat, Teddy,
    // Ghost, although each slot holds just one real object.
    ASSERT_EQ(record.m_objectsOnChar.size(), 4u);
    EXPECT_EQ(record.m_objectsOnChar[0].m_id, "hat");
    EXPECT_EQ(record.m_objectsOnChar[0].GetObjectName(0), "MyHat");
    EXPECT_EQ(record.m_objectsOnChar[0].GetTemplatePath(0), "Hats/Hat1");
    // The whole JSON is compared, not single fields, because this entry has no node in the scene
    // and has to pass through untouched.
    EXPECT_EQ(record.m_objectsOnChar[1].m_objectData, lostHat.m_objectData);
    EXPECT_EQ(record.m_objectsOnChar[2].GetObjectName(0), "Teddy");
    EXPECT_EQ(record.m_objectsOnChar[3].m_objectData, ghost.m_objectData);
    // Objects away from home are noted, the kept one too: it is still with the character.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"moved Teddy", "moved Ghost"}));
    EXPECT_TRUE(log.Contains("Child Hold Teddy Originated from room"));

    // Through the file: the kept entry's text is exactly what was loaded.
    Persister()->SaveListCharactersData({Char("kid1")});
    // Load is called directly, since LoadKid would save a new record over the one just written.
    ASSERT_TRUE(Load("room", "", CharacterJson("kid1")));
    const auto again = View("kid1")->GetCharacterUnitData().m_objectsOnChar;
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(again[1].m_objectData, lostHat.m_objectData);
    EXPECT_EQ(again[3].m_objectData, ghost.m_objectData);
    EXPECT_EQ(Names(Find("kid1/Parts/HatSlot")), (std::vector<std::string>{"MyHat"}));
    log.Clear();
}

TEST_F(ObjectSlotTest, NamesThatWouldLeaveTheTemplateFoldersAreRefusedAndKept) {
    // The first six have no template path, so the fault lies in the object name or the home scene;
    // the last three have a good name and a bad path. A slash is refused in a name or scene but is
    // normal inside a template path. The last path would lead back to Hats/Hat1 and is still
    // refused for its "..".
    const std::vector<Json> records = {
        Held("../Hat1", "", "room"), Held("Hats/Hat1", "", "room"), Held("Hat\\1", "", "room"),
        Held("Teddy", "", "../room"), Held("Teddy", "", "room/x"), Held("Teddy", "", "ro\\om"),
        Held("MyHat", "../Objects/Hats/Hat1"), Held("MyHat", "/Hats/Hat1"), Held("MyHat", "Hats/../Hats/Hat1")};
    for (const Json& r : records) {
        SCOPED_TRACE(r.dump());
        // Cleared for each record, so the message found below belongs to this one and not to an
        // earlier pass.
        log.Clear();
        const CharacterObjectData entry("toy", {r});
        ZovCharacterView* view = LoadKid({entry});
        ASSERT_TRUE(view);
        EXPECT_TRUE(log.Contains("names no safe path"));
        EXPECT_TRUE(Names(Find("kid1/Parts/ToySlot")).empty());
        // Refusing to make the object must not lose it: the slot is empty, yet the entry is still
        // in the record.
        const auto held = view->GetCharacterUnitData().m_objectsOnChar;
        ASSERT_EQ(held.size(), 1u);
        EXPECT_EQ(held[0].m_objectData, entry.m_objectData);
    }
    log.Clear();
}

TEST_F(ObjectSlotTest, RestoredObjectsTakeTheirSavedParentsKeepingLocalValues) {
    // One saved parent for Pin and the place where Pin must end up. Lookup starts at the clone
    // place, then tries the objects in play by name, and goes as deep along the path as it can.
    struct Case {
        std::string parent;
        std::string expected;  // path below the slot
    };
    const std::vector<Case> cases = {
        {"MyHat/Parts/Pocket/", "MyHat/Parts/Pocket/Pin"},  // found below the clone place
        {"MyHat", "MyHat/Pin"},                            // no "/": found below the clone place
        {"MyHat/Nowhere", "MyHat/Pin"},                     // the rest missing: the root object itself
        {"Inner", "MyHat/Parts/Inner/Pin"},                 // not below the clone place: the play object of that name
        {"Inner/Deep", "MyHat/Parts/Inner/Deep/Pin"},       // ... and the rest below it
        {"Inner/Nowhere", "MyHat/Parts/Inner/Pin"},
        {"Nobody/Parts", "Pin"},                            // no such object: left in place
        {"Nobody", "Pin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parent);
        // Both records sit in one entry with MyHat first, so the parent named by Pin can be the
        // object listed before it.
        ZovCharacterView* view = LoadKid(
            {CharacterObjectData("hat", {Held("MyHat", "Hats/Hat1"), Held("Pin", "Hats/Hat2", "", c.parent, 0.25f, 0.75f)})});
        ASSERT_TRUE(view);
        Node* pin = Find("kid1/Parts/HatSlot/" + c.expected);
        ASSERT_TRUE(pin);
        // The same numbers are expected under each parent, so the saved position is taken as local
        // to the parent found, not converted from the slot or the world.
        EXPECT_FLOAT_EQ(pin->localPosition().x, 0.25f);
        EXPECT_FLOAT_EQ(pin->localPosition().y, 0.75f);
    }
}

TEST_F(ObjectSlotTest, AVariantEventReplacesTheHatAndSendsTheOldOneToTheTrash) {
    ZovCharacterView* view = LoadKid({CharacterObjectData("hat", {Held("MyHat", "Hats/Hat1")})});
    ASSERT_TRUE(view);
    Node* slot = Find("kid1/Parts/HatSlot");
    Journal().clear();
    // The event text is the slot's id, an underscore and the variant number.
    BaseSenderEv ev("hat_2");
    ev.SetSenderID("Mirror");
    Char("kid1")->OnReceiveEvent(ev, EventScope::Global);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"trash MyHat"}));
    const auto held = Names(slot);
    ASSERT_EQ(held.size(), 1u);
    // The new hat has a name of its own, so the test reads it from the slot instead of expecting a
    // fixed one.
    EXPECT_NE(held[0], "MyHat");
    // Worn by its wear point: the first child's "WearArea" is at (0, 0.25).
    Node* hat = slot->FindChild(held[0]);
    // The hat is shifted by the negative of its wear point, 0 - 0.25 = -0.25, which puts that
    // point on the slot's origin.
    EXPECT_FLOAT_EQ(hat->localPosition().y, -0.25f);
    EXPECT_TRUE(hat->GetComponent<ZovObject>()->Parts().Trans());

    // A suffix that is not a variant number changes nothing.
    for (const char* bad : {"hat_x", "hat_", "hat_-1", "hat_+2", "hat_2a", "hat_99999999999"}) {
        // The suffixes cover a letter, nothing at all, a sign, a digit followed by a letter, and a
        // number too large for a 32-bit int.
        SCOPED_TRACE(bad);
        log.Clear();
        Journal().clear();
        BaseSenderEv wrong(bad);
        wrong.SetSenderID("Mirror");
        Char("kid1")->OnReceiveEvent(wrong, EventScope::Global);
        EXPECT_TRUE(Journal().empty());
        // Comparing names shows that the same hat is still worn, not a fresh copy of it.
        EXPECT_EQ(Names(slot), held);
        EXPECT_TRUE(log.Contains("does not end in a variant number"));
    }

    // The remove event empties the slot through the trash list.
    Journal().clear();
    BaseSenderEv off("hat_off");
    off.SetSenderID("Mirror");
    Char("kid1")->OnReceiveEvent(off, EventScope::Global);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"trash " + held[0]}));
    EXPECT_TRUE(Names(slot).empty());
    // Fills the emptied slot again, so that the next case has a hat to lose.
    slot->GetComponent<CharacterComponentObject>()->ChangeType(1);
    const auto again = Names(slot);
    ASSERT_EQ(again.size(), 1u);

    // A variant without a template empties the slot and creates nothing.
    log.Clear();
    Journal().clear();
    slot->GetComponent<CharacterComponentObject>()->ChangeType(9);
    // The old hat goes to the trash even though nothing can replace it.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"trash " + again[0]}));
    EXPECT_TRUE(Names(slot).empty());
    EXPECT_TRUE(log.Contains("no template Templates/Objects/Hats/Hat9"));
    log.Clear();
}

TEST_F(ObjectSlotTest, TheCustomisationScreenShowsOnlyCustomisableSlotsAndReadsWithoutSideEffects) {
    const CharacterObjectData hat("hat", {Held("MyHat", "Hats/Hat1")});
    const CharacterObjectData teddy("toy", {Held("Teddy", "", "room")});
    // The extra field begins with a comma because it is appended to JSON fields already written.
    ZovCharacterView* view = LoadKid({hat, teddy}, R"(, "m_isForUI": true)");
    ASSERT_TRUE(view);
    // The hat is shown, set up and taken off the trash list; the toy is not shown.
    EXPECT_EQ(Names(Find("kid1/Parts/HatSlot")), (std::vector<std::string>{"MyHat"}));
    EXPECT_TRUE(Names(Find("kid1/Parts/ToySlot")).empty());
    EXPECT_EQ(Lines("untrash"), (std::vector<std::string>{"untrash MyHat"}));

    // Read twice, because a side effect of the first reading would show in the second.
    for (int pass = 0; pass < 2; ++pass) {
        const auto held = view->GetCharacterUnitData().m_objectsOnChar;
        ASSERT_EQ(held.size(), 2u);
        EXPECT_EQ(held[0].GetObjectName(0), "MyHat");
        EXPECT_EQ(held[1].m_objectData, teddy.m_objectData);
        EXPECT_EQ(Names(Find("kid1/Parts/HatSlot")), (std::vector<std::string>{"MyHat"}));
    }
    // Reloading removes what was shown without the trash list.
    Journal().clear();
    view->ResetCharacterDesign();
    EXPECT_TRUE(Lines("trash").empty());
    // A step lets requested removals take place, so the raw child count below can prove that the
    // old hat is really gone; Names would have skipped it anyway.
    Step();
    EXPECT_EQ(Names(Find("kid1/Parts/HatSlot")), (std::vector<std::string>{"MyHat"}));
    EXPECT_EQ(Find("kid1/Parts/HatSlot")->childCount(), 1);
}

}  // namespace

namespace {

// With the location's own save: the walker makes the held object's records and the scene object
// creator gives the re-created object its saved scale and rotation with the rest of the scene.
TEST_F(ObjectSlotTest, AHeldObjectTravelsThroughTheLocationSaveRecords) {
    UseLocationSave();
    Json hat = Held("MyHat", "Hats/Hat1", "", "", 0.5f, 1);
    // Different values for x and y, so that swapping the two axes would be noticed.
    hat["m_scale"] = {0.5, 0.75};
    hat["m_rotation"] = 30;
    const CharacterObjectData lost("hat", {Held("OldHat", "Hats/Missing")});
    Boot()->SaveCharacterData("kid1", Holding({CharacterObjectData("hat", {hat}), lost}));
    ASSERT_TRUE(Load("room", "", CharacterJson("kid1")));
    Node* myHat = Find("kid1/Parts/HatSlot/MyHat");
    ASSERT_TRUE(myHat);
    EXPECT_FLOAT_EQ(myHat->localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(myHat->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(myHat->localScale().y, 0.75f);
    EXPECT_NEAR(myHat->localRotationZ(), 30, 1e-3);

    // Moved after the load, so the record has to be taken from the node as it now stands and not
    // from what was loaded.
    myHat->SetLocalPosition({0.25f, 1.5f, 0});
    const auto held = View("kid1")->GetCharacterUnitData().m_objectsOnChar;
    ASSERT_EQ(held.size(), 2u);
    const Json& record = held[0].m_objectData.at(0);
    EXPECT_EQ(record.value("m_objectName", ""), "MyHat");
    EXPECT_EQ(record.value("m_templatePath", ""), "Hats/Hat1");
    // 0.25 and 1.5 are exact in binary, so float values turned into JSON numbers still compare
    // equal; 0.1 would not.
    EXPECT_EQ(record["m_position"], Json::array({0.25, 1.5}));
    EXPECT_EQ(record["m_scale"], Json::array({0.5, 0.75}));
    EXPECT_EQ(held[1].m_objectData, lost.m_objectData);
    log.Clear();
}

}  // namespace
