/*
 * Checks how components turn their state into JSON text and take it back. Exact texts are pinned
 * for a few classes, every registered saveable class is put through save, read and save again, and
 * a small test component shows what the shared base does with empty, malformed and good text. The
 * registry walk picks up newly registered classes by itself, so a new saveable class is covered
 * without a change here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/persistence/json_data_serializer.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "play/engine/components/i_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/zov_tappable.h"
#include "play/persistence/game_data_model.h"
#include "play/physics/gravity/zov_gravityable.h"
#include "play/physics/stick/zov_stickable.h"
#include "tests/support/test_app.h"

using testing_support::AppTest;

namespace {

// The field's name is the key in the saved text, so renaming it changes the format. The default of
// 0 is what a record without the key applies.
struct LampModel {
    int m_level = 0;
    void Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_level); }
};

// The least a saved class writes: how its model is made and how it is applied.
class SavedLamp : public ZovSavedState<LampModel> {
    QLLBY_COMPONENT(SavedLamp)

public:
    // Differs from the model's default of 0, so a test can tell an untouched lamp (3) from one
    // given the default (0).
    int level = 3;
    int nothingLoaded = 0;
    // Only records which pointer the save was given; the lamp neither owns nor reads it.
    ObjectData* seenOwnerData = nullptr;

protected:
    LampModel SaveState(ObjectData* ownerData, bool isEditorSave) override {
        seenOwnerData = ownerData;
        // The editor save writes a different value, so the text shows whether the flag got
        // through.
        return {isEditorSave ? 0 : level};
    }
    void LoadState(const LampModel& model) override { level = model.m_level; }
    void NothingLoaded() override { ++nothingLoaded; }
};

class ComponentSavesTest : public AppTest {
protected:
    // The node owns the component; the returned pointer is only borrowed.
    template <class T>
    T* Make(const char* name) {
        return platform::Node::Create(name)->AddComponent<T>();
    }
};

// The bytes each saved class writes, as saves on players' devices hold them.
TEST_F(ComponentSavesTest, SavedBytesOfTheSavedClasses) {
    // Whole texts are compared, so key names, their order and the spacing all count. Passing a
    // null serializer must give the same form as passing one.
    JsonDataSerializer json;
    auto* tappable = Make<ZovTappable>("Tappable");
    // Tells the two kinds of save apart: the editor save writes this start index, the ordinary
    // save 0.
    tappable->m_startIdx = 2;
    EXPECT_EQ(tappable->ComponentSave(&json, nullptr, false), R"({"m_tapIndex":0})");
    EXPECT_EQ(tappable->ComponentSave(&json, nullptr, true), R"({"m_tapIndex":2})");
    EXPECT_EQ(Make<ZovGravityable>("Gravityable")->ComponentSave(&json, nullptr, false), R"({"m_isMoving":0})");
    EXPECT_EQ(Make<ZovGravityable>("Gravityable")->ComponentSave(nullptr, nullptr, true), R"({"m_isMoving":0})");
    EXPECT_EQ(Make<ZovStickable>("Stickable")->ComponentSave(&json, nullptr, false),
              R"({"m_isSticking":0,"m_isWorldPos":0})");
    EXPECT_EQ(Make<ZovStickableCore>("Core")->ComponentSave(nullptr, nullptr, false),
              R"({"m_isSticking":0,"m_isWorldPos":0})");
}

// Every registered class with a saveable face, as a load meets it (not yet set up): what it saves
// reads back, and saving again writes the same text.
TEST_F(ComponentSavesTest, EveryRegisteredSavedClassReadsBackWhatItSaves) {
    JsonDataSerializer json;
    std::vector<std::string> saved;
    for (const std::string& name : platform::ComponentRegistry::TypeNames()) {
        std::unique_ptr<platform::Component> made = platform::ComponentRegistry::Create(name);
        auto* component = dynamic_cast<IComponent*>(made.get());
        // Classes without a saveable face are skipped, and so is anything that is not an
        // IComponent.
        IComponentSaveable* saveable = component ? component->SaveableFace() : nullptr;
        if (!saveable) continue;
        SCOPED_TRACE(name);
        platform::Node* node = platform::Node::Create(name);
        // Switched off before the component is added, so that it is not set up, the state in which
        // a load meets it. The move below hands ownership to the node; the object stays where it
        // is, so saveable remains valid.
        node->SetActive(false);
        node->AddComponent(std::move(made));
        for (bool isEditorSave : {false, true}) {
            // A fresh owner for each pass, so nothing written there by another class or pass can
            // influence the result.
            ObjectData owner;
            owner.m_partsData = std::make_shared<ObjectChildData>();
            const std::string first = saveable->ComponentSave(&json, &owner, isEditorSave);
            saveable->ComponentJsonRead(first, &json);
            EXPECT_EQ(saveable->ComponentSave(&json, &owner, isEditorSave), first);
            // Empty texts are left out, so the list names only classes that really wrote
            // something.
            if (!isEditorSave && !first.empty()) saved.push_back(name);
        }
    }
    // Covers the whole walk: a class that reads back its own text may not log a complaint about
    // it.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning) + log.Count(platform::LogLevel::Error), 0);
    // The walk met the saved classes, so the comparisons were not all of empty texts.
    for (const char* name : {"ZovGravityable", "ZovStickable", "ZovStickableCore", "ZovTappable"})
        EXPECT_NE(std::find(saved.begin(), saved.end(), name), saved.end()) << name;
}

TEST_F(ComponentSavesTest, OnePolicyForEmptyBadAndGoodText) {
    auto* lamp = Make<SavedLamp>("Lamp");
    ObjectData owner;
    EXPECT_EQ(lamp->ComponentSave(nullptr, &owner, false), R"({"m_level":3})");
    EXPECT_EQ(lamp->seenOwnerData, &owner);
    EXPECT_EQ(lamp->ComponentSave(nullptr, nullptr, true), R"({"m_level":0})");

    struct Case {
        const char* text;
        int level;  // 3 is the value before the read
        bool applied, warned;
    };
    // Blank text counts as nothing saved and stays silent. Text that is not a JSON object, even if
    // it is valid JSON such as a list or a string, is refused with a warning. In both cases the
    // level keeps its value of 3.
    const Case cases[] = {
        {"", 3, false, false},  // nothing saved yet
        {" \n", 3, false, false},
        {"{not json", 3, false, true},
        {"[1, 2]", 3, false, true},
        {"\"text\"", 3, false, true},
        {R"({"m_level": 8})", 8, true, false},
        {"{}", 0, true, false},  // a record without the key applies the model's default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // One lamp serves all cases, so level, counter and log are reset to keep one case from
        // affecting the next.
        lamp->level = 3;
        lamp->nothingLoaded = 0;
        log.Clear();
        lamp->ComponentJsonRead(c.text, nullptr);
        EXPECT_EQ(lamp->level, c.level);
        // Each read ends in exactly one of the two hooks: LoadState for a record, NothingLoaded
        // for blank or refused text.
        EXPECT_EQ(lamp->nothingLoaded, c.applied ? 0 : 1);
        EXPECT_EQ(log.CountContaining(platform::LogLevel::Warning, "SavedLamp save of ?: not a save record; ignored"),
                  c.warned ? 1 : 0);
        // The total must equal the count of that one message, so no other warning may come with
        // it.
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), c.warned ? 1 : 0);
    }
}

}  // namespace
