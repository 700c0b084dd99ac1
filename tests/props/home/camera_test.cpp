// The studio's toy camera: set at rest on its stand it flashes and slides out one prepared photo
// at a time, each given once, and keeps the photo in its slot over a reload.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/drag/zov_draggable.h"
#include "props/home/home_services.h"
#include "props/home/zov_camera_object.h"
#include "tests/props/home/home_location.h"

using platform::LogLevel;

namespace {

class CameraTest : public home_testing::HomeLocation {
protected:
    CameraTest() : HomeLocation("ferlastore6") {}
    void SetUp() override {
        HomeLocation::SetUp();
        Open();
        watchFlash();
    }
    void watchFlash() {
        camera = Comp<ZovCameraObject>("fs6Camera");
        ASSERT_TRUE(camera);
    }
    platform::Node* Slot() { return Deep("fs6Camera")->FindDeep("PhotoResult"); }
    platform::Node* Flash() { return Deep("fs6Camera")->FindDeep("Flash"); }
    // Onto the stand, then long enough for the flash and the slide to end.
    void DropOnStand() {
        platform::Node* place = Deep("CameraPlace");
        if (Deep("fs6Camera")->parent() == place) Carry(Deep("fs6Camera"), {2.0f, 0, 0});
        Carry(Deep("fs6Camera"), place->position() + platform::Vector3{0, 0.4f, 0});
        Seconds(1.5f);
    }
    // The photo in the slot, carried to the floor.
    void TakePhoto() {
        ZovObject* photo = camera->CurrentPhoto();
        ASSERT_TRUE(photo);
        Carry(photo->node(), {-1.0f, -3.0f, 0});
        Step(5);
    }
    void NoWarnings() {
        for (const auto& line : log.lines())
            if (line.level >= LogLevel::Warning) ADD_FAILURE() << line.text;
    }

    ZovCameraObject* camera = nullptr;
};

TEST_F(CameraTest, ThreeRestsOnTheStandGiveThreeDifferentPhotosThenOnlyAFlash) {
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(Deep("fs6Photo" + std::to_string(i))->activeSelf()) << "hidden at first";
    EXPECT_FALSE(Flash()->activeSelf());
    EXPECT_EQ(camera->PhotosLeft(), 3u);

    std::set<std::string> given;
    for (int i = 0; i < 3; ++i) {
        DropOnStand();
        ZovObject* photo = camera->CurrentPhoto();
        ASSERT_TRUE(photo) << "drop " << i;
        EXPECT_TRUE(photo->node()->activeSelf());
        EXPECT_EQ(photo->node()->parent(), Slot());
        EXPECT_NEAR(photo->node()->localPosition().y, -0.35f, 1e-4) << "out by half the camera's height";
        EXPECT_TRUE(home::ComponentOf<ZovDraggable>(photo)->IsActive());
        EXPECT_FALSE(Flash()->activeSelf()) << "the flash is over";
        given.insert(photo->node()->name());
        TakePhoto();
        EXPECT_FALSE(camera->CurrentPhoto()) << "taken away";
        EXPECT_NE(photo->node()->parent(), Slot());
    }
    EXPECT_EQ(given.size(), 3u);
    EXPECT_EQ(camera->PhotosLeft(), 0u);

    // A fourth rest flashes and gives nothing.
    bool flashed = false;
    platform::Node* place = Deep("CameraPlace");
    Carry(Deep("fs6Camera"), {2.0f, 0, 0});
    Carry(Deep("fs6Camera"), place->position() + platform::Vector3{0, 0.4f, 0});
    for (int i = 0; i < 90; ++i) {
        Step(1);
        flashed = flashed || Flash()->activeSelf();
    }
    EXPECT_TRUE(flashed);
    EXPECT_FALSE(camera->CurrentPhoto());
    EXPECT_EQ(Slot()->childCount(), 0);
    NoWarnings();
}

TEST_F(CameraTest, APhotoLeftInTheSlotShowsThereAgainAfterAReloadAndIsNotGivenTwice) {
    DropOnStand();
    ZovObject* photo = camera->CurrentPhoto();
    ASSERT_TRUE(photo);
    const std::string name = photo->node()->name();
    Game()->Save();
    Open();
    watchFlash();
    ASSERT_TRUE(camera->CurrentPhoto());
    EXPECT_EQ(camera->CurrentPhoto()->node()->name(), name);
    EXPECT_TRUE(camera->CurrentPhoto()->node()->activeSelf());
    EXPECT_NEAR(camera->CurrentPhoto()->node()->localPosition().y, -0.35f, 1e-4);
    EXPECT_EQ(camera->PhotosLeft(), 2u);
    // Another rest while the photo still lies in the slot gives no second one.
    DropOnStand();
    EXPECT_EQ(camera->CurrentPhoto()->node()->name(), name);
    EXPECT_EQ(camera->PhotosLeft(), 2u);
    // Taken away and saved, it stays where it was put and the camera does not give it again.
    TakePhoto();
    Game()->Save();
    Open();
    watchFlash();
    EXPECT_FALSE(camera->CurrentPhoto());
    EXPECT_EQ(camera->PhotosLeft(), 2u);
    EXPECT_NE(Deep(name)->parent(), Slot());
    EXPECT_TRUE(Deep(name)->activeSelf());
    NoWarnings();
}

TEST_F(CameraTest, ACameraWithoutAFlashGivesNoPhoto) {
    camera->m_flashlight = nullptr;
    DropOnStand();
    EXPECT_FALSE(camera->CurrentPhoto());
    EXPECT_EQ(camera->PhotosLeft(), 3u);
}

TEST_F(CameraTest, ABadSaveLogsAWarningAndTheCameraStillWorks) {
    camera->ComponentJsonRead("{\"m_currentPhoto\":", nullptr);
    EXPECT_GE(log.Count(LogLevel::Warning), 1);
    camera->ComponentJsonRead("{\"m_currentPhoto\":\"NoSuchPhoto\"}", nullptr);
    EXPECT_FALSE(camera->CurrentPhoto());
    DropOnStand();
    EXPECT_TRUE(camera->CurrentPhoto());
}

}  // namespace
