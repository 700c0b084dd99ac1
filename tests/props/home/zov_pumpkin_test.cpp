// Pumpkins: a carving tool dragged over the chopping place gives its face with a puff (once), the
// face is saved by its path, and a tappable pumpkin steps through its faces behind its tweens.
#include "props/home/zov_pumpkin.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/persistence/json_data_serializer.h"
#include "platform/core/system_random.h"
#include "play/physics/collision/zov_collision_controller.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "props/home/zov_scluptor.h"
#include "props/home/zov_tappable_pumpkin.h"
#include "tests/props/general/spawn_scene.h"

using namespace props_testing;

namespace {

// Builds one pumpkin as scene text. `fields` goes inside the pumpkin component and `tweens` after
// it in the component list, so a non-empty value for either must begin with its own comma. The two
// place parts differ in name alone, which lets a test show that the chopping place is chosen by
// its part and not by its shape.
std::string Pumpkin(const std::string& name, float x, const std::string& type, const std::string& fields = "",
                    const std::string& tweens = "") {
    return R"({"name": ")" + name + R"(", "pos": [)" + std::to_string(x) + R"(, 0, 0], "components": [{"type": "ZovObject"},
        {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "ChopablePlaceColliderPart"}},
          {"m_unmoveColliderPart": {"ref": "OtherPlaceColliderPart"}}]},
        {"type": ")" + type + R"(", "m_scluptingRenderer": {"ref": "Parts/FaceHolder/Face", "component": "SpriteRenderer"})" +
           fields + "}" + tweens + R"(],
      "children": [{"name": "Parts", "children": [{"name": "FaceHolder", "children": [{"name": "Face",
          "components": [{"type": "SpriteRenderer"}]}]}]},
        {"name": "ChopablePlaceColliderPart", "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true,
          "enabled": false}, {"type": "ZovPlaceColliderPart"}]},
        {"name": "OtherPlaceColliderPart", "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true,
          "enabled": false}, {"type": "ZovPlaceColliderPart"}]}]})";
}

// The minimum and maximum duration are the same, which fixes the tween's length. The text opens
// with a comma so that several results can be joined and passed as `tweens`, as with `tw_change`
// followed by `tw_afterChange`.
std::string Scale(const std::string& id, float seconds) {
    return R"(, {"type": "TweenScale", "m_tweenData": {"m_id": ")" + id + R"("}, "m_type": "Transform",
        "m_scaleData": [{"m_scale": [1.1, 1.1], "m_tween": {"m_tweenType": "To", "m_easeType": "Linear",
        "m_timeData": {"m_duration": {"m_min": )" + std::to_string(seconds) + ", \"m_max\": " + std::to_string(seconds) +
           "}}}}]}";
}

// Writes its own type table, sound and sprites into the test's resource folder before a scene is
// loaded. Each test then loads the pumpkins it needs through LoadPatch and calls OnItemDragged or
// OnTap directly.
class PumpkinTest : public SpawnSceneTest {
protected:
    void SetUp() override {
        SpawnSceneTest::SetUp();
        // Replaces the system's randomness with a counter that starts at 11, so a randomly drawn
        // face is the same on every run.
        platform::SystemRandom::SetEntropySource([next = uint64_t{11}]() mutable { return next++; });
        // Scluptor inherits from Holdable and Toy stands alone. The tools below are told apart by
        // these types.
        res.Write("Data/TypeTable.json", R"({"m_commonObjectColsData": [{"m_type": "Holdable"}, {"m_type": "Toy"},
            {"m_type": "Scluptor", "m_inheritedFrom": "Holdable"}]})");
        res.Write("Audio/Sfx/ghost.wav", audio_rig::Wav(0.5f));
        const std::filesystem::path root(res.path());
        std::filesystem::create_directories(root / "Sprites/Faces");
        // The four files are copies of one picture, so faces can be told apart by path or sprite
        // object but not by how they look.
        for (const char* f : {"a", "b", "c", "tool"})
            std::filesystem::copy_file(std::filesystem::path(QLLBY_SOURCE_DIR) / "resources/Sprites/Demo/box.png",
                                       root / "Sprites/Faces" / (std::string(f) + ".png"));
    }
    // Both tools carry a ZovScluptor with an image, but Knife has the type Scluptor and Spoon the
    // type Toy. A Spoon that leaves no face therefore shows that the type decides, not the
    // component. Image paths are written without the leading "Sprites/", which the pumpkin's own
    // path does include.
    void LoadPatch(const std::string& pumpkin) {
        Load(pumpkin + ", " +
             Dragged("Knife", 3, 0, R"("Scluptor")", R"({"type": "ZovScluptor", "m_scluptingImagePath": "Faces/tool"})") +
             ", " + Dragged("Spoon", -3, 0, R"("Toy")", R"({"type": "ZovScluptor", "m_scluptingImagePath": "Faces/a"})"));
    }
    // Builds by hand the trigger data for a tool over a pumpkin, with no actual dragging: the
    // tool's moving part first, the pumpkin's named place part second, and the checker from the
    // running collision controller. The objects must already be loaded, as nothing here is checked
    // for null.
    ColliderTriggerData Over(const std::string& tool, const std::string& pumpkin, const char* part) {
        ColliderTriggerData data;
        data.collidedPart1 = Obj(tool)->node()->GetComponent<ZovMoveCollider>()->m_moveCollideableData.m_moveColliderPart;
        data.collidedPart2 = Obj(pumpkin)->node()->Find(part)->GetComponent<ZovPlaceColliderPart>();
        auto* collision = dynamic_cast<ZovCollisionController*>(game->GetController(ComponentControllerKind::Collision));
        data.checker = collision->CommonObjectColDataChecker();
        return data;
    }
    // Converts to steps at 60 a second. Adding 0.5 rounds to the nearest step, so 0.2 s gives 12
    // even if the float product falls slightly short.
    void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
    template <class T>
    T* P(const std::string& name) {
        return Get<T>(name);
    }
    // The holder is the face's parent and carries the scale, so a resized face is checked here and
    // not on the sprite node.
    platform::Node* Holder(const std::string& name) { return Find("Content")->Find(name + "/Parts/FaceHolder"); }
    std::shared_ptr<platform::Sprite> Face(const std::string& name) {
        return Find("Content")->Find(name + "/Parts/FaceHolder/Face")->GetComponent<platform::SpriteRenderer>()->sprite();
    }
};

TEST_F(PumpkinTest, ACarvingToolGivesItsFaceWithAPuffOnceAndOnlyOverTheChoppingPlace) {
    LoadPatch(Pumpkin("Pumpkin", 0, "ZovPumpkin"));
    auto* pumpkin = P<ZovPumpkin>("Pumpkin");
    platform::Node* content = Obj("Pumpkin")->node()->parent();
    // Each of these two calls breaks one condition: the right tool over the wrong place, then the
    // wrong tool over the right place.
    pumpkin->OnItemDragged(nullptr, Over("Knife", "Pumpkin", "OtherPlaceColliderPart"));
    pumpkin->OnItemDragged(nullptr, Over("Spoon", "Pumpkin", "ChopablePlaceColliderPart"));
    EXPECT_EQ(pumpkin->GetPath(), "") << "another place, or a tool that is no carving type, changes nothing";
    EXPECT_EQ(Puffs(content), 0);

    pumpkin->OnItemDragged(nullptr, Over("Knife", "Pumpkin", "ChopablePlaceColliderPart"));
    EXPECT_EQ(pumpkin->GetPath(), "Sprites/Faces/tool");
    // Compares sprite pointers: the pumpkin shows the very sprite object that the tool holds.
    EXPECT_EQ(Face("Pumpkin"), Get<ZovScluptor>("Knife")->GetSprite());
    EXPECT_EQ(Puffs(content), 2) << "smoke and sparkle";
    // Repeating the identical call leaves the puff count at 2, so the effect depends on the face
    // changing and not on the contact.
    pumpkin->OnItemDragged(nullptr, Over("Knife", "Pumpkin", "ChopablePlaceColliderPart"));
    EXPECT_EQ(Puffs(content), 2) << "the same face again gives no puff";
}

TEST_F(PumpkinTest, TheFaceIsSavedByItsPathAndAMissingSpriteComesBackBlank) {
    LoadPatch(Pumpkin("Pumpkin", 0, "ZovPumpkin"));
    auto* pumpkin = P<ZovPumpkin>("Pumpkin");
    pumpkin->OnItemDragged(nullptr, Over("Knife", "Pumpkin", "ChopablePlaceColliderPart"));
    JsonDataSerializer json;
    // With the last argument true the saved path is empty even though a face has been carved; with
    // false, below, the real path is written.
    EXPECT_EQ(pumpkin->ComponentSave(&json, nullptr, true), R"({"m_path":""})");
    const std::string saved = pumpkin->ComponentSave(&json, nullptr, false);
    EXPECT_EQ(saved, R"({"m_path":"Sprites/Faces/tool"})");

    // A fresh scene gives a pumpkin with no face, so what appears next comes from the saved text.
    // The old pointer belongs to the previous scene and is fetched again.
    LoadPatch(Pumpkin("Pumpkin", 0, "ZovPumpkin"));
    pumpkin = P<ZovPumpkin>("Pumpkin");
    pumpkin->ComponentJsonRead(saved, &json);
    EXPECT_EQ(pumpkin->GetPath(), "Sprites/Faces/tool");
    EXPECT_TRUE(Face("Pumpkin"));
    // No file exists under this name. The path is cleared along with the sprite, so the face from
    // the read before does not linger.
    pumpkin->ComponentJsonRead(R"({"m_path":"Sprites/Faces/none"})", &json);
    EXPECT_EQ(pumpkin->GetPath(), "");
    EXPECT_FALSE(Face("Pumpkin"));
}

TEST_F(PumpkinTest, TapsStepThroughTheFacesBehindTheTweensAndIgnoreTapsWhileBusy) {
    // The default is the first entry of the list, which is why the index starts at 0 and the
    // holder at full scale. The scale mod of 0.5 matters later, for a face from outside the list.
    const std::string list = R"(, "m_defaultPath": "Sprites/Faces/a", "m_scaleMod": 0.5,
        "m_pathList": ["Sprites/Faces/a", "Sprites/Faces/b", "Sprites/Faces/c"])";
    LoadPatch(Pumpkin("Jack", 0, "ZovTappablePumpkin", list, Scale("tw_change", 0.2f) + Scale("tw_afterChange", 0.2f)));
    auto* jack = P<ZovTappablePumpkin>("Jack");
    EXPECT_EQ(jack->Index(), 0) << "the default face is from the list";
    EXPECT_EQ(Holder("Jack")->localScale().x, 1.0f);

    jack->OnTap(nullptr);
    EXPECT_TRUE(jack->IsBusy());
    EXPECT_EQ(Sounding("ghost", true), 1);
    // A second tap during the change. If it were queued or counted, the index at the end would be
    // 2 and not 1.
    jack->OnTap(nullptr);
    Seconds(0.1f);
    EXPECT_EQ(jack->GetPath(), "Sprites/Faces/a") << "changed only once the change tween ends";
    // Now 0.3 s after the tap: the 0.2 s change tween has ended and set the new face, while the
    // second tween runs until about 0.4 s and keeps the pumpkin busy.
    Seconds(0.2f);
    EXPECT_EQ(jack->GetPath(), "Sprites/Faces/b");
    EXPECT_TRUE(jack->IsBusy());
    // At 0.6 s both tweens, 0.4 s together, are over.
    Seconds(0.3f);
    EXPECT_FALSE(jack->IsBusy());
    EXPECT_EQ(jack->Index(), 1) << "the tap while busy was ignored";

    // A tool's face outside the list shows at the scale mod; the next tap draws a list face.
    jack->OnItemDragged(nullptr, Over("Knife", "Jack", "ChopablePlaceColliderPart"));
    // -1 marks a face that is not in the list, so there is no position to step on from.
    EXPECT_EQ(jack->Index(), -1);
    EXPECT_EQ(Holder("Jack")->localScale().x, 0.5f);
    EXPECT_EQ(Face("Jack"), Get<ZovScluptor>("Knife")->GetSprite());
    jack->OnTap(nullptr);
    Seconds(0.6f);
    // The draw may land on any list entry, so only a valid index is required. It is an ASSERT
    // because the index is used in the sum below.
    ASSERT_GE(jack->Index(), 0);
    EXPECT_EQ(Holder("Jack")->localScale().x, 1.0f);
    const int drawn = jack->Index();
    jack->OnTap(nullptr);
    Seconds(0.6f);
    // With three faces, a draw of 1 leads to 2, and a draw of 2 leads to (2 + 1) % 3 = 0.
    EXPECT_EQ(jack->Index(), (drawn + 1) % 3) << "then in order, wrapping";
}

TEST_F(PumpkinTest, WithoutTweensEachTapChangesAtOnceAndAnEmptyListIgnoresTaps) {
    // Jack starts on the second of two faces, so his first tap already has to wrap round to the
    // first. Blank has neither a list nor a default face.
    LoadPatch(Pumpkin("Jack", 0, "ZovTappablePumpkin",
                      R"(, "m_defaultPath": "Sprites/Faces/b", "m_pathList": ["Sprites/Faces/a", "Sprites/Faces/b"])") +
              ", " + Pumpkin("Blank", 2, "ZovTappablePumpkin"));
    auto* jack = P<ZovTappablePumpkin>("Jack");
    // No step follows the tap: without tweens to wait for, the face has changed and the pumpkin is
    // idle by the time OnTap returns.
    jack->OnTap(nullptr);
    EXPECT_EQ(jack->GetPath(), "Sprites/Faces/a");
    EXPECT_FALSE(jack->IsBusy());
    jack->OnTap(nullptr);
    EXPECT_EQ(jack->GetPath(), "Sprites/Faces/b");

    auto* blank = P<ZovTappablePumpkin>("Blank");
    // With no faces to step through, the tap must not leave the pumpkin busy, as that would block
    // later taps; index and path keep their empty values.
    blank->OnTap(nullptr);
    EXPECT_FALSE(blank->IsBusy());
    EXPECT_EQ(blank->Index(), -1);
    EXPECT_EQ(blank->GetPath(), "");
}

}  // namespace
