/*
 * Checks how a background object passes finger drags on to the camera. Back is a wide collider,
 * Plain lies on it without a drag handler of its own, and a recording camera keeps the calls as
 * text in their order. SetUp hands that camera to the mover before a drag is made, and the tests
 * compare the record with the pixel positions of the finger.
 */
#include "props/general/zov_main_camera_mover.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/data/component_registry.h"
#include "play/engine/controllers/i_main_camera_controller.h"
#include "tests/props/general/props_scene.h"

namespace game_scene {
// The scene JSON names TapLog by type, so it has to be registered before the scene is loaded.
QLLBY_REGISTER_COMPONENT(TapLog);
}

namespace {

// Records what the mover asks of the camera, in pixels.
class CameraLog : public platform::Behaviour, public IMainCameraController {
    QLLBY_COMPONENT(CameraLog)
public:
    void SetDragStart(platform::Vector2 p) override { calls.push_back("start" + At(p)); }
    void OnSwiping(platform::Vector2 p) override { calls.push_back("swipe" + At(p)); }
    void OnEndSwipe(platform::Vector2 p) override { calls.push_back("end" + At(p)); }
    static std::string At(platform::Vector2 p) {
        return "(" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + ")";
    }
    std::vector<std::string> calls;
};
QLLBY_REGISTER_COMPONENT(CameraLog);

class MainCameraMoverTest : public props_testing::PropsSceneTest {
protected:
    void SetUp() override {
        PropsSceneTest::SetUp();
        LoadWithSwitch(R"({"name": "Back", "components": [{"type": "ZovObject"}, {"type": "ZovMainCameraMover"},
            {"type": "BoxCollider2D", "size": [20, 10], "isTrigger": true}]},)" +
                       game_scene::TouchObject("Plain", 2, 0, R"({"type": "TapLog", "tag": "p"})"));
        mover = Get<ZovMainCameraMover>("Back");
        // The recorder sits on the Switch node, so destroying it later takes away the camera alone
        // and leaves the mover in place.
        camera = Find("Content")->Find("Switch")->AddComponent<CameraLog>();
        mover->SetCameraController(camera);
    }
    void DragFromPlain() {
        const platform::Vector2 from = Px(2, 0);
        Down(from);
        Move(from + platform::Vector2{30, 0});
        Move(from + platform::Vector2{40, 0});
        Up(from + platform::Vector2{40, 0});
        Step(2);
    }

    ZovMainCameraMover* mover = nullptr;
    CameraLog* camera = nullptr;
};

TEST_F(MainCameraMoverTest, ScrollsHorizontallyByDefaultAndIsTheScenesCameraMover) {
    EXPECT_TRUE(mover->m_horizontalMove);
    EXPECT_FALSE(mover->m_verticalMove);
    EXPECT_EQ(game->GetUserInputController()->CamMover(), Obj("Back"));
}

TEST_F(MainCameraMoverTest, ADragOffAnyDragHandlerStartsAndSwipesTheCameraAtTheFingersPositions) {
    DragFromPlain();
    // The press is at (600,300). The move to 630 starts the drag and the one to 640 swipes.
    // Lifting the finger adds no end call here, so the test calls OnEndDrag itself.
    EXPECT_EQ(camera->calls, (std::vector<std::string>{"start(630,300)", "swipe(640,300)"}));
    SwipeEventData end;
    end.Pos = {640, 300};
    mover->OnEndDrag(end);
    EXPECT_EQ(camera->calls.back(), "end(640,300)");
}

TEST_F(MainCameraMoverTest, AnInactiveMoverOrAGoneCameraHearsNothing) {
    mover->SetIsActive(false);
    DragFromPlain();
    SwipeEventData ev;
    mover->OnEndDrag(ev);
    EXPECT_TRUE(camera->calls.empty());

    mover->SetIsActive(true);
    // `camera` dangles after this and its record can no longer be read. What is left to check is
    // that the mover reports no camera and that another drag runs through.
    platform::Object::Destroy(camera);
    Step();
    EXPECT_EQ(mover->CameraController(), nullptr);
    DragFromPlain();  // must not reach the destroyed camera
}

}  // namespace
