/*
 * Exercises the path from scene JSON to live nodes, the cloning of node trees, persistent
 * callbacks and JSON save records. Each described type names its fields once in Describe, and the
 * same method serves reading and writing, so loading and cloning need no code of their own per
 * type. Components and callback methods are looked up by registered name, so the registrations at
 * namespace scope must be in place before a test builds a tree. The tests then judge the result by
 * the refs, the calls lists and the captured log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/data/callback_list.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/data/instantiate.h"
#include "platform/data/json_record.h"
#include "platform/data/scene_file.h"
#include "platform/data/template.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;
using testing_support::Recorder;
using testing_support::TempDir;

namespace {

// Scene JSON spells these by name, while a JsonRecord stores the number, so both the order here
// and the name table further down matter to saved data.
enum class Mood { Calm, Happy, Sleepy };

// A plain record, not a component: having a Describe method is enough for it to be used as a list
// element inside Gadget. The anchor ref must be remapped on cloning just like a ref held directly
// by a component.
struct Slot {
    std::string id;
    float weight = 1;
    Ref<Node> anchor;
    void Describe(Fields& f) {
        f.Field("id", id);
        f.Field("weight", weight);
        f.Field("anchor", anchor);
    }
};

// Every field kind scene data uses.
class Gadget : public Behaviour {
    QLLBY_COMPONENT(Gadget)

public:
    bool m_flag = false;
    // The initial values here are what a missing or bad key leaves behind, and the tests compare
    // against them, for example 7 after a bad m_count.
    int m_count = 7;
    float m_speed = 1.5f;
    std::string m_label = "none";
    Mood m_mood = Mood::Calm;
    Vector2 m_offset{1, 2};
    Vector3 m_target;
    Color m_tint = Color::white();
    std::vector<int> m_steps;
    std::vector<Slot> m_slots;
    Ref<Node> m_door;
    Ref<Recorder> m_recorder;
    Ref<Gadget> m_peer;
    CallbackList<> m_onPress;
    // Left out of Describe, so scene data cannot set it. Ring, Say and Count append to it, which
    // shows which gadget a callback reached and with what argument.
    std::vector<std::string> calls;

    void Describe(Fields& f) override {
        // The string is the JSON key and also appears in log messages, so it has to match the
        // texts and the expected warnings in the tests.
        f.Field("m_flag", m_flag);
        f.Field("m_count", m_count);
        f.Field("m_speed", m_speed);
        f.Field("m_label", m_label);
        f.Field("m_mood", m_mood);
        f.Field("m_offset", m_offset);
        f.Field("m_target", m_target);
        f.Field("m_tint", m_tint);
        f.Field("m_steps", m_steps);
        f.Field("m_slots", m_slots);
        f.Field("m_door", m_door);
        f.Field("m_recorder", m_recorder);
        f.Field("m_peer", m_peer);
        f.Field("m_onPress", m_onPress);
    }
    void Ring() { calls.push_back("ring"); }
    void Say(const std::string& s) { calls.push_back("say:" + s); }
    void Count(int n) { calls.push_back("count:" + std::to_string(n)); }
};

QLLBY_REGISTER_COMPONENT(Gadget);

// Describes a value it computes into a local, and nested lists of refs.
class Dial : public Behaviour {
    QLLBY_COMPONENT(Dial)

public:
    float angle = 0;
    std::vector<std::vector<Ref<Node>>> groups;
    void Describe(Fields& f) override {
        // Describe runs in both directions. Writing an angle of 30 hands out 60 degrees; reading
        // puts 60 into the local, and the line after the Field call turns it back into 30. That
        // assignment has to follow Field, since before it the local still holds the old value, and
        // it is limited to reading so that describing a source does not write to it.
        float degrees = angle * 2;
        f.Field("degrees", degrees);
        if (f.reading()) angle = degrees / 2;
        f.Field("groups", groups);
    }
};

QLLBY_REGISTER_COMPONENT(Dial);
// The initializer exists for its side effect: it registers the methods that JSON callbacks refer
// to by name, during static initialization. The calls are chained with &&, so a false result from
// one would keep the later ones from running. Nothing reads the constant, hence maybe_unused.
[[maybe_unused]] const bool kMethods = ComponentRegistry::RegisterMethod("Ring", &Gadget::Ring) &&
                                       ComponentRegistry::RegisterMethod("Say", &Gadget::Say) &&
                                       ComponentRegistry::RegisterMethod("Count", &Gadget::Count);

}  // namespace

// The numbers equal the enumerator values. They are also what a JsonRecord writes, so Happy is
// saved as 1 and a saved 2 reads back as Sleepy.
QLLBY_ENUM_NAMES(Mood, {"Calm", 0}, {"Happy", 1}, {"Sleepy", 2});

namespace {

Json Parse(const char* text) { return Json::parse(text); }

class SceneDataTest : public AppTest {
protected:
    void SetUp() override { NewScene(); }
};

// One tree uses each key form the loader takes: short vectors, a vector as an object, a colour
// string, nested records, and refs to nodes and components. The refs point at children that come
// later in the same text, so they can only be resolved once the whole tree has been built.
TEST_F(SceneDataTest, ReadsEveryFieldKindAndResolvesRefs) {
    auto root = SceneFile::BuildTree(Parse(R"({
      "name": "Machine", "pos": [1, 2, 3], "rot": 90, "scale": [2, 3],
      "components": [{ "type": "Gadget", "m_flag": true, "m_count": 3, "m_speed": 0.25,
        "m_label": "hi", "m_mood": "Sleepy", "m_offset": [5, 6], "m_target": {"x": 1, "z": 4},
        "m_tint": "#FF000080", "m_steps": [1, 2, 3],
        "m_slots": [{"id": "a", "anchor": {"ref": "Door"}}, {"id": "b", "weight": 2}],
        "m_door": {"ref": "Door"}, "m_recorder": {"ref": "Door", "component": "Recorder"},
        "m_peer": {"ref": "Door/Knob"},
        "m_onPress": [{"ref": "Door/Knob", "component": "Gadget", "method": "Say", "arg": "hello"},
                      {"ref": ".", "component": "Gadget", "method": "Ring"}] }],
      "children": [
        { "name": "Door", "components": [{"type": "Recorder", "label": "door"}],
          "children": [{"name": "Knob", "active": false, "components": [{"type": "Gadget"}]}] } ] })"),
                                     "test.json");
    ASSERT_TRUE(root);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << log.lines().front().text;
    auto* g = root->GetComponent<Gadget>();
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->m_flag);
    EXPECT_EQ(g->m_count, 3);
    EXPECT_FLOAT_EQ(g->m_speed, 0.25f);
    EXPECT_EQ(g->m_mood, Mood::Sleepy);
    EXPECT_EQ(g->m_offset, (Vector2{5, 6}));
    // The text gives x and z only; y keeps its default of 0.
    EXPECT_EQ(g->m_target, Vector3(1, 0, 4));
    // The last two hex digits are alpha: 80 hex is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(g->m_tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(g->m_steps, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(g->m_slots.size(), 2u);
    EXPECT_EQ(g->m_slots[1].weight, 2);
    Node* door = root->Find("Door");
    EXPECT_EQ(g->m_slots[0].anchor.Get(), door);
    EXPECT_EQ(g->m_door.Get(), door);
    EXPECT_EQ(g->m_recorder.Get(), door->GetComponent<Recorder>());
    Node* knob = root->Find("Door/Knob");
    // This ref names no component. The field's own type, Ref<Gadget>, decides which component of
    // the node is taken.
    EXPECT_EQ(g->m_peer.Get(), knob->GetComponent<Gadget>());
    // A two-element scale sets x and y and leaves z at 1.
    EXPECT_EQ(root->localScale(), Vector3(2, 3, 1));
    // A single number for rot is the angle around z, in degrees.
    EXPECT_NEAR(root->localEulerAngles().z, 90, 1e-4);
    EXPECT_FALSE(knob->activeSelf());

    // Both entries fire: the first reaches Knob with its string argument, the second uses the path
    // "." to come back to this same node. Knob is inactive, and the call still arrives.
    g->m_onPress.Invoke();
    EXPECT_EQ(knob->GetComponent<Gadget>()->calls, (std::vector<std::string>{"say:hello"}));
    EXPECT_EQ(g->calls, (std::vector<std::string>{"ring"}));
}

// A bad value must cost only its own field. m_speed follows the bad m_count in the same component
// and still becomes 2, while m_count stays 7 and m_mood stays Calm.
TEST_F(SceneDataTest, BadValuesAndUnknownKeysAreLoggedWithFileAndPathAndKeepDefaults) {
    auto root = SceneFile::BuildTree(Parse(R"({
      "name": "Root", "colour": 3,
      "children": [{ "name": "Shelf", "components": [
        { "type": "Gadget", "m_count": "many", "m_speed": 2, "m_mood": "Furious", "m_wat": 1,
          "m_door": {"ref": "Nowhere"} },
        { "type": "NoSuchThing" } ] }] })"),
                                     "Scenes/Bad.json");
    ASSERT_TRUE(root);
    auto* g = root->Find("Shelf")->GetComponent<Gadget>();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->m_count, 7);
    EXPECT_FLOAT_EQ(g->m_speed, 2);
    EXPECT_EQ(g->m_mood, Mood::Calm);
    EXPECT_FALSE(g->m_door);
    // The message holds the file name passed to BuildTree, then the node path from the root, then
    // type and key, so an author can find the entry.
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "Scenes/Bad.json: Root/Shelf Gadget.m_count: bad value"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "Gadget.m_mood: bad value"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "Root/Shelf Gadget: unknown key \"m_wat\""), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "Root: unknown key \"colour\""), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "unknown component type \"NoSuchThing\""), 1);
    // A ref that leads nowhere is logged as an error, unlike the unknown keys and bad values,
    // which are warnings. The field is left empty.
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "ref \"Nowhere\" does not resolve"), 1);
}

TEST_F(SceneDataTest, InstantiateClonesFieldsAndRemapsInsideRefsOnly) {
    Node* outside = Node::Create("Outside");
    TempDir dir;
    dir.Write("Templates/Objects/Cup.json", R"({
      "name": "Cup", "components": [{ "type": "Gadget", "m_count": 11, "m_door": {"ref": "Handle"},
        "m_onPress": [{"ref": "Handle", "component": "Gadget", "method": "Count", "arg": 4}] }],
      "children": [{"name": "Handle", "pos": [0.5, 0, 0], "components": [{"type": "Gadget"}]}] })");
    // The resource root has to point at the temporary folder before the first Load, because
    // template paths are relative to it and leave out the .json ending.
    Resources::SetRoot(dir.path());
    auto t = Resources::Load<Template>("Templates/Objects/Cup");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->root()->GetComponent<Gadget>()->m_count, 11) << "prototypes can be queried";
    EXPECT_EQ(Resources::Load<Template>("Templates/Objects/Cup"), t) << "cached per path";

    Node* parent = Node::Create("Table");
    Node* a = Instantiate(*t, parent);
    // Points at a component outside the tree of a, so the next clone has one ref to keep beside
    // the inner ones it must remap.
    a->GetComponent<Gadget>()->m_peer = outside->AddComponent<Gadget>();
    // Clones a live node instead of a template. Index 0 puts the copy in front of its source, so b
    // becomes the first child of the table.
    Node* b = Instantiate(a, parent, 0);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name(), "Cup(Clone)");
    EXPECT_EQ(parent->GetChild(0), b);
    auto* ga = a->GetComponent<Gadget>();
    auto* gb = b->GetComponent<Gadget>();
    EXPECT_EQ(gb->m_count, 11);
    EXPECT_EQ(ga->m_door.Get(), a->Find("Handle"));
    EXPECT_EQ(gb->m_door.Get(), b->Find("Handle")) << "refs inside the clone follow it";
    EXPECT_EQ(gb->m_peer.Get(), outside->GetComponent<Gadget>()) << "refs outside stay";
    EXPECT_NEAR(b->Find("Handle")->localPosition().x, 0.5f, 1e-6);
    gb->m_onPress.Invoke();
    // The callback target was remapped too: the handle of b records the call, and the handle of a
    // stays silent.
    EXPECT_EQ(b->Find("Handle")->GetComponent<Gadget>()->calls, (std::vector<std::string>{"count:4"}));
    EXPECT_TRUE(a->Find("Handle")->GetComponent<Gadget>()->calls.empty());
    EXPECT_EQ(t->root()->scene(), nullptr) << "the prototype stays outside every scene";
}

TEST_F(SceneDataTest, InstantiateCopiesRecordsNestedListsAndComputedValuesButNotListeners) {
    Node* outside = Node::Create("Outside");
    Node* src = Node::Create("Src");
    Node* inner = Node::Create("Inner", src);
    auto* g = src->AddComponent<Gadget>();
    // One slot points inside the tree that will be cloned and one outside it, so a single copy
    // shows both outcomes.
    g->m_slots = {Slot{"in", 2, inner}, Slot{"out", 3, outside}};
    g->m_steps = {4, 5};
    g->m_mood = Mood::Sleepy;
    g->m_onPress.persistentCalls().push_back(PersistentCall{inner, "Gadget", "Ring", {}});
    int heard = 0;
    g->m_onPress.AddListener([&] { ++heard; });
    // The cloned callback looks for a Gadget on the copy of this node, so the component has to be
    // there before Instantiate runs.
    inner->AddComponent<Gadget>();
    auto* d = src->AddComponent<Dial>();
    d->angle = 30;
    d->groups = {{inner, outside}, {}, {src}};

    // The clone is parented to a node that the source refers to. That node is not part of the
    // copied tree, so refs to it must still point at it.
    Node* clone = Instantiate(src, outside);
    ASSERT_TRUE(clone);
    Node* cloneInner = clone->Find("Inner");
    auto* gc = clone->GetComponent<Gadget>();
    ASSERT_EQ(gc->m_slots.size(), 2u);
    EXPECT_EQ(gc->m_slots[0].id, "in");
    EXPECT_EQ(gc->m_slots[0].weight, 2);
    EXPECT_EQ(gc->m_slots[0].anchor.Get(), cloneInner) << "refs inside records follow the clone";
    EXPECT_EQ(gc->m_slots[1].anchor.Get(), outside);
    EXPECT_EQ(gc->m_steps, (std::vector<int>{4, 5}));
    EXPECT_EQ(gc->m_mood, Mood::Sleepy);
    EXPECT_EQ(gc->m_onPress.listenerCount(), 0u) << "listeners added in code stay with the source";
    ASSERT_EQ(gc->m_onPress.GetPersistentEventCount(), 1);
    EXPECT_EQ(gc->m_onPress.persistentCalls()[0].target.Get(), cloneInner);
    // Only the persistent call is left on the clone, so heard stays 0 while the inner copy records
    // its ring.
    gc->m_onPress.Invoke();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(cloneInner->GetComponent<Gadget>()->calls, (std::vector<std::string>{"ring"}));

    auto* dc = clone->GetComponent<Dial>();
    EXPECT_EQ(dc->angle, 30) << "a value described through a local copies";
    ASSERT_EQ(dc->groups.size(), 3u);
    // Remapping works element by element through the nested lists: inner becomes cloneInner,
    // outside stays, the empty group stays empty, and src becomes the clone itself.
    EXPECT_EQ(dc->groups[0], (std::vector<Ref<Node>>{cloneInner, outside}));
    EXPECT_TRUE(dc->groups[1].empty());
    EXPECT_EQ(dc->groups[2], (std::vector<Ref<Node>>{clone}));
    EXPECT_EQ(d->groups[0][0].Get(), inner) << "the source is untouched";
}

// An entry with a template key starts from that template's tree, and its other keys are applied on
// top.
TEST_F(SceneDataTest, NodeFromTemplateTakesOverrides) {
    TempDir dir;
    dir.Write("Templates/Objects/Lamp.json",
              R"({"name": "Lamp", "components": [{"type": "Gadget", "m_count": 2, "m_label": "lamp"}]})");
    Resources::SetRoot(dir.path());
    auto root = SceneFile::BuildTree(Parse(R"({"name": "Room", "children": [
        {"template": "Templates/Objects/Lamp", "name": "Lamp2", "pos": [3, 0],
         "components": [{"type": "Gadget", "m_count": 9}]}]})"),
                                     "room.json");
    Node* lamp = root->Find("Lamp2");
    ASSERT_TRUE(lamp);
    auto gadgets = lamp->GetComponents<Gadget>();
    // A listed component of a type the template already has changes that component and does not
    // add a second one. So m_count becomes 9 while m_label, which the entry does not mention,
    // stays "lamp".
    ASSERT_EQ(gadgets.size(), 1u);
    EXPECT_EQ(gadgets[0]->m_count, 9);
    EXPECT_EQ(gadgets[0]->m_label, "lamp");
    EXPECT_EQ(lamp->localPosition().x, 3);
}

TEST_F(SceneDataTest, CallbackEntriesWhoseTargetIsGoneAreSkipped) {
    Node* a = Node::Create("A");
    auto* g = a->AddComponent<Gadget>();
    Node* b = Node::Create("B");
    auto* gb = b->AddComponent<Gadget>();
    // The entry that will lose its target comes first, so the test also shows that skipping it
    // does not stop the entries behind it.
    g->m_onPress.persistentCalls().push_back(PersistentCall{b, "Gadget", "Ring", {}});
    g->m_onPress.persistentCalls().push_back(PersistentCall{a, "Gadget", "Ring", {}});
    int listened = 0;
    auto token = g->m_onPress.AddListener([&] { ++listened; });
    Object::DestroyImmediate(b);
    g->m_onPress.Invoke();
    EXPECT_EQ(g->calls, (std::vector<std::string>{"ring"}));
    EXPECT_EQ(listened, 1);
    // The token returned by AddListener is the handle for removal; the next Invoke must leave the
    // counter at 1.
    g->m_onPress.RemoveListener(token);
    g->m_onPress.Invoke();
    EXPECT_EQ(listened, 1);
    (void)gb;
}

struct SaveRecord {
    float m_x = 0.35f;
    float m_y = -0.35f;
    float m_z = 0;
    bool m_on = true;
    Mood m_mood = Mood::Happy;
    std::vector<std::string> m_names{"a"};
    void Describe(Fields& f) {
        f.Field("m_x", m_x);
        f.Field("m_y", m_y);
        f.Field("m_z", m_z);
        f.Field("m_on", m_on);
        f.Field("m_mood", m_mood);
        f.Field("m_names", m_names);
    }
};

TEST(JsonRecordTest, CompactOrderedShortestFloatsAndDefaultsForMissingKeys) {
    SaveRecord r;
    // Keys follow the order of the Describe calls; sorted keys would put m_mood first. Floats use
    // the shortest text that gives the same float back: 0.35f widened to double would print as
    // 0.3499999940395355. A whole number keeps its ".0".
    EXPECT_EQ(JsonRecord::ToJson(r), R"({"m_x":0.35,"m_y":-0.35,"m_z":0.0,"m_on":true,"m_mood":1,"m_names":["a"]})");
    SaveRecord back;
    // 9 differs from the member default of 0.35, so the check below shows that a missing key keeps
    // the value already in the object and does not reset it.
    back.m_x = 9;
    ASSERT_EQ(JsonRecord::FromJson(R"({"m_y":2.5,"m_mood":2})", back), JsonRecord::ParseResult::Ok);
    EXPECT_EQ(back.m_x, 9) << "missing keys keep defaults";
    EXPECT_EQ(back.m_y, 2.5f);
    EXPECT_EQ(back.m_mood, Mood::Sleepy);
    // Failures are told apart: valid JSON that is not an object, text with nothing but blanks, and
    // JSON that breaks off.
    EXPECT_EQ(JsonRecord::FromJson("3", back), JsonRecord::ParseResult::NotAnObject);
    EXPECT_EQ(JsonRecord::FromJson("  ", back), JsonRecord::ParseResult::Empty);
    EXPECT_EQ(JsonRecord::FromJson("{\"m_x\":", back), JsonRecord::ParseResult::Malformed);
}

}  // namespace
