/*
 * Checks that Device takes its platform, store flag and reachability from the "device" object in
 * ProjectSettings.json, and that setters can replace single values. Device keeps its state
 * statically, so the fixture resets it before and after each test. Reset drops what was set by
 * hand, and the values then come from the file under the current resource root.
 */
#include "platform/device/device.h"

#include <gtest/gtest.h>

#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;
using testing_support::TempDir;

namespace {

class DeviceTest : public AppTest {
protected:
    DeviceTest() { Device::Reset(); }
    ~DeviceTest() override { Device::Reset(); }
    // The order matters: the file must exist and the root must point at it before Reset, so that
    // the values read afterwards come from the new file.
    void UseSettings(const std::string& json) {
        dir.Write("ProjectSettings.json", json);
        Resources::SetRoot(dir.path());
        Device::Reset();
    }
    TempDir dir;
};

TEST_F(DeviceTest, SettingsGiveThePlatformStoreFlagAndReachability) {
    struct Case {
        std::string device;
        RuntimePlatform platform;
        bool store;
        NetworkReachability reach;
        bool warns;
    };
    const auto Other = RuntimePlatform::Other;
    const auto Lan = NetworkReachability::ReachableViaLocalAreaNetwork;
    for (const Case& c : std::vector<Case>{
             {"", Other, false, Lan, false},  // no "device" object: the defaults
             {R"(,"device":{"platform":"Android","store":true,"reachability":"MobileData"})", RuntimePlatform::Android,
              true, NetworkReachability::ReachableViaCarrierDataNetwork, false},
             {R"(,"device":{"platform":"iOS","reachability":"None"})", RuntimePlatform::IPhone, false,
              NetworkReachability::NotReachable, false},
             {R"(,"device":{"platform":"android","store":"yes","reachability":3})", Other, false, Lan, true},
             {R"(,"device":[1])", Other, false, Lan, true},
         }) {
        log.Clear();
        // Each non-empty fragment begins with a comma so that it fits behind the scenes key; the
        // empty one leaves an object without "device".
        UseSettings(R"({"scenes":[])" + c.device + "}");
        EXPECT_EQ(Device::platform(), c.platform) << c.device;
        EXPECT_EQ(Device::isStoreBuild(), c.store) << c.device;
        EXPECT_EQ(Device::internetReachability(), c.reach) << c.device;
        // Checked after the getters, so a warning counts whenever the file is read. Wrong entries
        // fall back to the defaults: names are case-sensitive, so "android" gives Other, and "yes"
        // is not accepted as a store flag.
        EXPECT_EQ(log.Count(LogLevel::Warning) > 0, c.warns) << c.device;
    }
}

TEST_F(DeviceTest, TestsAndTheAppCanSetEveryValue) {
    UseSettings(R"({"device":{"platform":"Android","reachability":"MobileData"}})");
    Device::SetReachability(NetworkReachability::NotReachable);
    // Setting one value keeps the others read from the file.
    EXPECT_EQ(Device::platform(), RuntimePlatform::Android);
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::NotReachable);
    Device::SetPlatform(RuntimePlatform::IPhone);
    Device::SetStoreBuild(true);
    EXPECT_EQ(Device::platform(), RuntimePlatform::IPhone);
    EXPECT_TRUE(Device::isStoreBuild());
    Device::Reset();
    // Reset goes back to the file and not to the built-in defaults, so Android returns in place of
    // IPhone.
    EXPECT_EQ(Device::platform(), RuntimePlatform::Android);
    EXPECT_FALSE(Device::isStoreBuild());
}

}  // namespace
