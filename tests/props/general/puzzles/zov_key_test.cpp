/*
 * Tests a key put into the keyhole of a locked door, from the turn and jiggle to the drop, the
 * unlocking and the opening. The key runs its own animation whichever lock it is in, while the
 * reader compares IDs, ignores a wrong key, and for the right one unlocks the door when the key is
 * done and keeps the keyhole in step with it. Gravity takes over a released key, so the scene has
 * a floor to catch it. LoadLock has to run first; Insert then makes the two calls that start
 * everything.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "framework/audio/c_sound.h"
#include "framework/persistence/json_data_serializer.h"
#include "platform/core/log_capture.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/engine/objects/part_data.h"
#include "play/engine/objects/zov_object_parts.h"
#include "play/persistence/game_data_model.h"
#include "props/general/doors/zov_door.h"
#include "props/general/puzzles/zov_key.h"
#include "props/general/puzzles/zov_keyhole.h"
#include "props/general/puzzles/zov_keyreader.h"
#include "tests/play/physics/gravity_scene.h"

using gravity_scene::Cup;
using gravity_scene::Surface;

namespace {

// An inactive area starts with m_isInactive set. The closing area is made that way because the
// door starts shut.
std::string Area(const std::string& name, float x, bool inactive = false) {
    return R"({"name": ")" + name + R"(", "pos": [)" + std::to_string(x) +
           R"(, 0, 0], "components": [{"type": "BoxCollider2D", "size": [0.3, 0.3], "isTrigger": true}, {"type": "ZovTapArea")" +
           (inactive ? R"(, "m_isInactive": true)" : "") + "}]}";
}
// Tweens only the horizontal scale, the vertical one staying at 1, over half a second. This length
// decides how many frames a test waits for the leaf.
std::string Turn(const char* id, float scale) {
    return std::string(R"({"type": "TweenScale", "m_tweenData": {"m_id": ")") + id +
           R"("}, "m_type": "Transform", "m_scaleData": [{"m_scale": [)" + std::to_string(scale) +
           R"(, 1], "m_tween": {"m_tweenType": "To", "m_easeType": "Linear", "m_timeData": {"m_duration": {"m_min": 0.5, "m_max": 0.5}}}}]})";
}

class KeyTest : public gravity_scene::GravitySceneTest {
protected:
    void SetUp() override {
        GravitySceneTest::SetUp();
        // Writes a short sound for each clip name before any scene loads, each 0.3 seconds long,
        // so a clip heard at some frame must have started shortly before it.
        for (const char* clip : {"key_insert", "door_unlock", "door_locked", "door_open", "door_close"})
            res.Write(std::string("Audio/Sfx/") + clip + ".wav", audio_rig::Wav(0.3f));
    }
    // A locked door at (2, 0) with its keyhole, a gold and a silver key hanging at (-2, 1), a floor
    // below; `keyhole` false leaves the reader without one.
    void LoadLock(bool keyhole = true) {
        Load(Surface("Floor", 0, -2, "[10, 0.2]") + R"(, {"name": "Lock", "pos": [2, 0, 0], "components": [{"type": "ZovObject"},
            {"type": "ZovDoor", "m_openSfx": "door_open", "m_closeSfx": "door_close", "m_doorDatas": [{"m_doorObject": [{"ref": "Leaf"}],
                "m_doorOpenTapAreas": [{"ref": "OpenArea", "component": "ZovTapArea"}],
                "m_doorCloseTapAreas": [{"ref": "CloseArea", "component": "ZovTapArea"}]}]},
            {"type": "ZovKeyreader", "m_keyID": "gold", "m_door": {"ref": ".", "component": "ZovDoor"}, "m_hideOnOpen": true)" +
             (keyhole ? R"(, "m_keyhole": {"ref": "Keyhole", "component": "ZovKeyhole"})" : "") + R"(},
            {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "Keyhole"}}]}],
          "children": [{"name": "Leaf", "components": [)" + Turn("tw_open", 0.2f) + "," + Turn("tw_close", 1) + "]}, " +
             Area("OpenArea", -0.5f) + ", " + Area("CloseArea", 0.5f, true) + R"(,
            {"name": "Keyhole", "components": [{"type": "BoxCollider2D", "size": [0.4, 0.4], "isTrigger": true}, {"type": "ZovKeyhole"}]}]}, )" +
             Cup("GoldKey", -2, 1, 0.3f, 0.8f, R"({"type": "ZovKey", "m_keyID": "gold"})") + ", " +
             Cup("SilverKey", -3, 1, 0.3f, 0.8f, R"({"type": "ZovKey", "m_keyID": "silver"})"));
        // Read again after each load, since several tests load the lock more than once and the old
        // pointers belong to the scene before.
        reader = Find("Lock")->GetComponent<ZovKeyreader>();
        door = Find("Lock")->GetComponent<ZovDoor>();
        ASSERT_TRUE(reader && door);
        Step();
    }
    ZovKey* Key(const std::string& name) { return Obj(name)->node()->GetComponent<ZovKey>(); }
    // The key is put into the keyhole: the collision controller tells the key, then the place.
    void Insert(const std::string& name) {
        // Both calls are needed: the first starts the key's animation, and the second lets the
        // reader decide whether the key fits. The key goes first, so it is already animating when
        // the reader hears of it.
        ZovKey* key = Key(name);
        key->OnPlaceSubmit(reader, {});
        reader->OnSubmitItem(key, {});
    }
    void TapDoor(const char* area) {
        door->OnTap(Find("Lock/" + std::string(area))->GetComponent<ZovTapArea>()->Collider2D());
    }
    // Sources of that clip, playing or waiting (`waiting`), or audible only.
    int Heard(const std::string& clip, bool waiting = false) {
        int n = 0;
        // Skips references that no longer point to a sound, and those that are not busy. A sound
        // still waiting out its delay counts only when `waiting` is set, so a sum of 0 with it set
        // means that nothing is queued either.
        auto count = [&](const std::vector<platform::Ref<CSound>>& list) {
            for (const auto& s : list)
                if (CSound* c = s.Get(); c && c->IsBusy() && (waiting || !c->HasDelay()) && c->GetAudioName() == clip) ++n;
        };
        // Sounds live in two places, the plain sources and those tied to a transform; leaving one
        // out would miss clips.
        count(sfx->sources());
        for (const auto& g : sfx->soundTransforms()) count(g.m_transformSources);
        return n;
    }
    // The key's turn, folded into (-180, 180].
    float Angle(const std::string& name) {
        // Euler angles may come back as 270 for a quarter turn the other way: 270 becomes -90 and
        // 255 becomes -105, so the swing around -90 can be compared without a jump at 0.
        float a = std::fmod(Obj(name)->Parts().Trans()->localEulerAngles().z, 360.0f);
        return a > 180 ? a - 360 : a;
    }
    bool Locked() const { return door->m_doorDatas[0].IsLock; }
    bool Open() const { return door->m_doorDatas[0].m_isOpen; }
    ZovKeyhole* Keyhole() { return Find("Lock/Keyhole")->GetComponent<ZovKeyhole>(); }

    ZovKeyreader* reader = nullptr;
    ZovDoor* door = nullptr;
};

TEST_F(KeyTest, TheRightKeyTurnsJigglesAndDropsThenTheDoorUnlocksAndOpens) {
    LoadLock();
    EXPECT_TRUE(Locked());
    TapDoor("OpenArea");
    Step();
    EXPECT_EQ(Heard("door_locked"), 1) << "locked before any key";
    EXPECT_FALSE(Open());

    ZovObject* key = Obj("GoldKey");
    // Position and size are taken before the key goes in, because the insertion moves it. The full
    // height is twice m_halfSize.y.
    const float x0 = key->node()->localPosition().x;
    const float h = key->Parts().Data->m_halfSize.y * 2;
    Insert("GoldKey");
    EXPECT_TRUE(Key("GoldKey")->IsAnimating());
    EXPECT_TRUE(door->m_doorDatas[0].IsKeyAnimating);
    // Filled during the run and checked after it: the lowest angle of the jiggle, when the insert
    // sound is first heard, when the key lets go, the angle just after the turn, and the last
    // angle before the drop.
    float low = 0, heardAt = -1, droppedAt = -1, at30 = 0, lastTurning = 0;
    bool jiggledBack = false;
    for (int frame = 1; frame <= 150; ++frame) {
        Step(1, dt);
        const float t = frame * dt;
        const float a = Angle("GoldKey");
        // Starts well after the turn is over and ends with the animation, so neither the turn nor
        // the fall disturbs the values. The jiggle swings around -90, down to about -105 and back
        // above -80.
        if (t > 0.8f && Key("GoldKey")->IsAnimating()) {
            low = std::min(low, a);
            jiggledBack = jiggledBack || a > -80;
        }
        if (frame == 33) at30 = a;
        if (heardAt < 0 && Heard("key_insert") > 0) heardAt = t;
        if (droppedAt < 0 && !Key("GoldKey")->IsAnimating()) droppedAt = t;
        // Runs after droppedAt is set, so the frame in which the key lets go is left out and the
        // value is the last one of the animation.
        if (droppedAt < 0) lastTurning = a;
        if (frame == 20) {
            // The right key is already in, but the door must not open before the animation has
            // ended.
            TapDoor("OpenArea");  // while it turns
            EXPECT_FALSE(Open());
        }
    }
    EXPECT_NEAR(heardAt, 0.4f, 0.03f);
    EXPECT_NEAR(at30, -90, 0.5f) << "turned after half a second";
    EXPECT_NEAR(low, -105, 1);
    EXPECT_TRUE(jiggledBack);
    EXPECT_NEAR(droppedAt, 1.6f, 0.1f);
    EXPECT_NEAR(lastTurning, -90, 0.5f) << "settled before it drops";
    EXPECT_FALSE(key->IsInAction);
    // Falling changes only the height, so the sideways shift from the insertion can still be read
    // after the drop.
    EXPECT_NEAR(key->node()->localPosition().x, x0 - h / 2, 1e-3) << "pushed in by half its length";
    EXPECT_TRUE(Open());
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(Keyhole()->IsOpen);
    EXPECT_FALSE(Find("Lock/Keyhole")->activeSelf()) << "hidden while open";
    Settle(key);
    EXPECT_EQ(Gravity()->GetSurfacePart(key), Part("Floor/Parts/FloorTop")) << "the key dropped out onto the floor";
}

TEST_F(KeyTest, AWrongKeyTurnsAndDropsButTheDoorStaysLockedAndAnOpenKeyholeLetsNoKeyIn) {
    LoadLock();
    // A key of the wrong ID may enter the keyhole; the ID is judged later by the reader, not at
    // the collision.
    EXPECT_TRUE(Key("SilverKey")->IsValidToCollide(Keyhole()));
    Insert("SilverKey");
    EXPECT_TRUE(Key("SilverKey")->IsAnimating());
    EXPECT_FALSE(door->m_doorDatas[0].IsKeyAnimating) << "the reader ignores it";
    Step(120, dt);
    EXPECT_FALSE(Key("SilverKey")->IsAnimating());
    EXPECT_TRUE(Locked());
    EXPECT_FALSE(Open());
    // Waiting sounds are included, so a wrong key neither plays nor queues the insert and unlock
    // sounds.
    EXPECT_EQ(Heard("key_insert", true) + Heard("door_unlock", true), 0);

    // Set by hand to test the key's own rule: even the right key is refused by an open keyhole,
    // while having no keyhole at all refuses nothing.
    Keyhole()->IsOpen = true;
    EXPECT_FALSE(Key("GoldKey")->IsValidToCollide(Keyhole()));
    EXPECT_TRUE(Key("GoldKey")->IsValidToCollide(nullptr));
}

TEST_F(KeyTest, ASaveMidTurnDropsTheKeyWhereItWillLandAndTheReaderStillUnlocks) {
    LoadLock();
    Insert("GoldKey");
    // Well inside the animation of about 1.6 seconds, so the save catches the key while it is
    // still in the lock.
    Step(40, dt);
    ASSERT_TRUE(Key("GoldKey")->IsAnimating());
    JsonDataSerializer json;
    ObjectData editor;
    EXPECT_EQ(Key("GoldKey")->ComponentSave(&json, &editor, true), "");
    EXPECT_TRUE(Key("GoldKey")->IsAnimating()) << "an editor save leaves it turning";

    platform::LogCapture log;
    ObjectData record;
    // A game save cannot keep a half-turned key, so it ends the animation, lets the key fall and
    // writes the landing position into the record. The component's own text stays empty.
    EXPECT_EQ(Key("GoldKey")->ComponentSave(&json, &record, false), "");
    ZovObject* key = Obj("GoldKey");
    EXPECT_FALSE(Key("GoldKey")->IsAnimating());
    EXPECT_FALSE(key->IsInAction);
    EXPECT_TRUE(G(key)->IsMoving()) << "falling";
    EXPECT_NEAR(record.m_position[1], G(key)->FinalPos().y, 1e-3) << "saved where it will land";
    EXPECT_EQ(log.CountContaining(platform::LogLevel::Info, "Save position "), 1);
    // The animation is already over, so a second save neither drops the key again nor logs another
    // line.
    EXPECT_EQ(Key("GoldKey")->ComponentSave(&json, &record, false), "");
    EXPECT_EQ(log.CountContaining(platform::LogLevel::Info, "Save position "), 1) << "nothing left to stop";
    EXPECT_TRUE(reader->IsUnlocked());
    Step(2, dt);
    EXPECT_FALSE(Locked()) << "the reader stops waiting";
    EXPECT_TRUE(Open());
    Settle(key);
    EXPECT_EQ(Gravity()->GetSurfacePart(key), Part("Floor/Parts/FloorTop"));

    // Saved while still waiting to start: stopped, nothing dropped.
    LoadLock();
    // The flag marks the key as still held by something else, so the animation stays in its
    // attaching stage. A save then only cancels it and leaves the flag alone, as the key does not
    // own it yet.
    Obj("GoldKey")->IsInAction = true;
    Insert("GoldKey");
    Step(5, dt);
    ASSERT_TRUE(Key("GoldKey")->IsAttaching());
    EXPECT_EQ(Key("GoldKey")->ComponentSave(&json, &record, false), "");
    EXPECT_FALSE(Key("GoldKey")->IsAnimating());
    EXPECT_TRUE(Obj("GoldKey")->IsInAction) << "still the collision controller's";
}

TEST_F(KeyTest, TheReaderKeepsItsKeyholeInStepWithTheDoorAndSavesIt) {
    LoadLock();
    Insert("GoldKey");
    Step(150, dt);
    ASSERT_TRUE(Open());
    // The leaf needs another half second after the key is done; these frames let it finish, so the
    // save sees a door at rest.
    Step(40, dt);
    JsonDataSerializer json;
    EXPECT_EQ(reader->ComponentSave(&json, nullptr, false), R"({"m_unlocked":1,"m_keyHoleActive":0})");
    TapDoor("CloseArea");
    EXPECT_TRUE(reader->IsClosing());
    // The saved value already describes the shut door to come, although the leaf is still moving.
    // A load in this moment thus gives a shut door with its keyhole showing.
    EXPECT_EQ(reader->ComponentSave(&json, nullptr, false), R"({"m_unlocked":1,"m_keyHoleActive":1})")
        << "saved while closing";
    Step(40, dt);
    EXPECT_FALSE(reader->IsClosing());
    EXPECT_FALSE(Keyhole()->IsOpen) << "a shut door shows a shut keyhole";
    EXPECT_TRUE(Find("Lock/Keyhole")->activeSelf());
    TapDoor("OpenArea");
    EXPECT_TRUE(Keyhole()->IsOpen);

    // One row: the saved text, the lock and keyhole states expected after loading, and how many
    // unlock sounds are heard.
    struct Case {
        const char* saved;
        bool locked, keyholeOpen;
        int unlockSounds;
    };
    // An m_keyHoleActive of 0 on an unlocked lock brings the keyhole back open, and 1 brings it
    // back shut. With m_unlocked at 0 the door stays locked and no unlock sound plays.
    for (const Case& c : {Case{R"({"m_unlocked":1,"m_keyHoleActive":1})", false, false, 1},
                          Case{R"({"m_unlocked":1,"m_keyHoleActive":0})", false, true, 1},
                          Case{R"({"m_unlocked":0,"m_keyHoleActive":1})", true, false, 0}}) {
        SCOPED_TRACE(c.saved);
        LoadLock();
        // Silences what loading started, so the count holds only sounds caused by reading the
        // record.
        sfx->StopAllAudio();
        reader->ComponentJsonRead(c.saved, &json);
        Step();
        EXPECT_EQ(Locked(), c.locked);
        EXPECT_EQ(Keyhole()->IsOpen, c.keyholeOpen);
        EXPECT_EQ(Heard("door_unlock"), c.unlockSounds) << "once per door entry";
    }
    // Without a keyhole the reader still saves, giving 0 for it; the same value also stands for a
    // keyhole hidden by an open door.
    LoadLock(false);
    EXPECT_EQ(reader->ComponentSave(&json, nullptr, false), R"({"m_unlocked":0,"m_keyHoleActive":0})");
}

}  // namespace
