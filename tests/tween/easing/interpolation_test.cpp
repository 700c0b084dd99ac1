#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tween/easing/interpolation_color.h"
#include "tween/easing/interpolation_float.h"
#include "tween/easing/interpolation_int.h"
#include "tween/easing/interpolation_vec2.h"
#include "tween/easing/interpolation_vec3.h"

namespace {

// Records what an interpolation reports, in order: "v" for a value, "done" for OnDone.
struct Journal {
    std::vector<std::string> events;
    std::vector<float> values;
    void Watch(InterpolationFloat& i) {
        i.OnLerp = [this](float v) {
            values.push_back(v);
            events.push_back("v");
        };
        i.OnDone = [this] { events.push_back("done"); };
    }
};

TEST(InterpolationTest, DelayHoldsTheStartThenRunsAndEndsWithDoneBeforeTheEndValue) {
    InterpolationFloat i(Timing(1.0f, 0.5f, Easing::Linear), 0.0f, 1.0f, true);
    Journal j;
    j.Watch(i);
    int updates = 0;
    while (i.Run(0.1f)) ++updates;
    // Six waiting updates (the sixth ends the delay), ten moving ones, the last of which ends it.
    ASSERT_EQ(updates, 16);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(j.values[k], 0.0f) << k;
    for (int k = 6; k < 15; ++k) EXPECT_NEAR(j.values[k], 0.1f * static_cast<float>(k - 5), 1e-5f) << k;
    EXPECT_EQ(j.events[15], "done");
    EXPECT_EQ(j.events[16], "v");
    EXPECT_EQ(j.values.back(), 1.0f);
    EXPECT_EQ(i.Percent.Value, 100);
    EXPECT_FALSE(i.Run(0.1f));
    EXPECT_EQ(j.events.size(), 17u);  // nothing after the end
}

TEST(InterpolationTest, RepeatsRestartAtTheStartAndEndlessRunsNeverFinish) {
    InterpolationFloat thrice(Timing(1.0f, 2), 0.0f, 10.0f, true);
    Journal j;
    j.Watch(thrice);
    int updates = 0;
    while (thrice.Run(0.5f)) ++updates;
    // A pass ends once its time passes 1 s: exactly 1 s still reports the end, the next update
    // restarts at the start value; only the last pass end reports done and the end value.
    EXPECT_EQ(j.values, (std::vector<float>{5, 10, 0, 5, 10, 0, 5, 10, 10}));
    EXPECT_EQ(updates, 9);
    EXPECT_EQ(j.events[8], "done");

    InterpolationFloat endless(Timing(0.2f, -1), 0.0f, 1.0f, true);
    bool done = false;
    endless.OnDone = [&] { done = true; };
    for (int k = 0; k < 100; ++k) ASSERT_TRUE(endless.Run(0.07f));
    EXPECT_FALSE(done);
}

TEST(InterpolationTest, ZeroDurationCompletesAtOnceAndNeverReportsNaN) {
    InterpolationFloat once(Timing(0.0f), 3.0f, 7.0f, true);
    Journal j;
    j.Watch(once);
    EXPECT_TRUE(once.Run(0.016f));
    EXPECT_EQ(j.events, (std::vector<std::string>{"done", "v"}));
    EXPECT_EQ(j.values.back(), 7.0f);

    struct Case {
        int repeat;
        float dt;
    } cases[] = {{3, 0.016f}, {3, 0.0f}, {-1, 0.016f}, {-1, 0.0f}, {0, 0.0f}};
    for (const Case& c : cases) {
        InterpolationFloat i(Timing(0.0f, 0.0f, Easing::InOutBack, c.repeat), 3.0f, 7.0f, true);
        std::vector<float> seen;
        i.OnLerp = [&](float v) { seen.push_back(v); };
        for (int k = 0; k < 6; ++k) i.Run(c.dt);
        for (float v : seen) EXPECT_FALSE(std::isnan(v)) << c.repeat << " " << c.dt;
        EXPECT_FALSE(std::isnan(i.Time.Value)) << c.repeat << " " << c.dt;
    }
    // Three passes of zero length finish on the fourth update with time to spend.
    InterpolationFloat passes(Timing(0.0f, 3), 0.0f, 1.0f, true);
    int updates = 1;
    while (passes.Run(0.016f) && passes.IsRunning()) ++updates;
    EXPECT_EQ(updates, 4);
}

TEST(InterpolationTest, AnOwnerMayDropTheInterpolationInsideItsCallbacks) {
    // OnDone dropping it: the end value still reaches OnLerp, and nothing else touches it.
    auto owned = std::make_unique<InterpolationFloat>(Timing(0.2f), 0.0f, 4.0f, true);
    std::vector<std::string> seen;
    owned->OnDone = [&] {
        seen.push_back("done");
        owned.reset();
    };
    owned->OnLerp = [&](float v) { seen.push_back(std::to_string(static_cast<int>(v))); };
    for (int k = 0; k < 5 && owned; ++k) owned->Run(0.1f);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(seen.back(), "4");
    EXPECT_EQ(seen[seen.size() - 2], "done");

    // A Time listener dropping it mid-update, and plain Update dropping it in OnDone.
    auto byTime = std::make_unique<InterpolationFloat>(Timing(1.0f), 0.0f, 1.0f, true);
    byTime->Time.Subscribe([&](float) { byTime.reset(); });
    byTime->OnLerp = [](float) { ADD_FAILURE() << "reported after being dropped"; };
    byTime->Run(0.1f);
    EXPECT_EQ(byTime, nullptr);

    auto byUpdate = std::make_unique<InterpolationFloat>(Timing(0.1f), 0.0f, 1.0f, true);
    byUpdate->OnDone = [&] { byUpdate.reset(); };
    while (byUpdate && byUpdate->Update(0.25f)) {
    }
    EXPECT_EQ(byUpdate, nullptr);
}

TEST(InterpolationTest, ValueKindsClampTheEasedTimeAndIntsTruncate) {
    InterpolationFloat back(Timing(1.0f, Easing::InBack), 10.0f, 20.0f, true);
    float v = -1;
    back.OnLerp = [&](float x) { v = x; };
    back.Run(0.2f);
    EXPECT_LT(back.Time.Value, 0.0f);  // Time keeps the overshoot
    EXPECT_EQ(back.Percent.Value, -4);
    EXPECT_EQ(v, 10.0f);

    InterpolationInt ints(Timing(1.0f), 0, 3, true);
    int iv = -1;
    ints.OnLerp = [&](int x) { iv = x; };
    ints.Run(0.99f);
    EXPECT_EQ(iv, 2);
    InterpolationInt down(Timing(1.0f), 0, -3, true);
    down.OnLerp = [&](int x) { iv = x; };
    down.Run(0.5f);
    EXPECT_EQ(iv, -1);  // toward zero, not down

    InterpolationVec2 v2({0, 0}, {4, -8}, 2.0f);
    platform::Vector2 p2;
    v2.OnLerp = [&](platform::Vector2 p) { p2 = p; };
    v2.Run(0.5f);
    EXPECT_EQ(p2, platform::Vector2(1, -2));
    InterpolationVec3 v3(Timing(1.0f, Easing::OutBack), {0, 0, 0}, {1, 2, 3}, true);
    platform::Vector3 p3;
    v3.OnLerp = [&](platform::Vector3 p) { p3 = p; };
    v3.Run(0.7f);  // OutBack overshoots here
    EXPECT_EQ(p3, platform::Vector3(1, 2, 3));
    InterpolationColor c(Timing(1.0f), platform::Color{0, 0, 0, 0}, platform::Color{1, 0.5f, 0.25f, 1}, true);
    platform::Color pc;
    c.OnLerp = [&](platform::Color x) { pc = x; };
    c.Run(0.5f);
    EXPECT_NEAR(pc.r, 0.5f, 1e-6f);
    EXPECT_NEAR(pc.g, 0.25f, 1e-6f);
    EXPECT_NEAR(pc.b, 0.125f, 1e-6f);
    EXPECT_NEAR(pc.a, 0.5f, 1e-6f);
}

TEST(InterpolationTest, NothingRunsBeforeStartAndSetDoneFinishesAtOnce) {
    InterpolationFloat i(Timing(1.0f, Easing::InQuad), 0.0f, 1.0f, false);
    int reports = 0;
    i.OnLerp = [&](float) { ++reports; };
    EXPECT_FALSE(i.Run(0.5f));
    EXPECT_EQ(reports, 0);
    i.Start();
    EXPECT_TRUE(i.Run(0.5f));
    EXPECT_EQ(i.Time.Value, 0.25f);
    EXPECT_EQ(i.Percent.Value, 25);
    int done = 0;
    i.OnDone = [&] { ++done; };
    EXPECT_TRUE(i.SetDone());
    EXPECT_EQ(i.Time.Value, 1.0f);
    EXPECT_EQ(i.Percent.Value, 100);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(i.Run(0.1f));
}

}  // namespace
