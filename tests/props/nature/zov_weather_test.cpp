/*
 * Checks how a weather station switches between sun and rain when a card is dropped or a saved id
 * is read. The current id changes at once, but the new weather's node appears only after a reset
 * tween, so tests wait 0.6 s before looking for it. Cards reach the control through the changer,
 * and a sound is expected only on that path. The two weathers differ in colour and in one node
 * each, which tells a test which of them is shown.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/persistence/json_data_serializer.h"
#include "platform/core/node.h"
#include "platform/render/sprite_renderer.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "props/nature/zov_weather_changer.h"
#include "props/nature/zov_weather_control.h"
#include "tests/props/nature/garden_scene.h"

using garden_testing::GardenSceneTest;

namespace {

class WeatherTest : public GardenSceneTest {
protected:
    // `sky` serves as both the sky and the vibrance colour. The tween names built from `id`, such
    // as tw_reset_rain, must match those of the tweens LoadStation adds.
    static std::string Weather(const std::string& id, const std::string& sky, const std::string& node) {
        return R"({"m_weatherID": ")" + id + R"(", "m_skyColor": )" + sky + R"(, "m_vibranceColor": )" + sky +
               R"(, "m_weatherObjects": [{"ref": "Parts/)" + node + R"("}], "m_tweenResetWeather": "tw_reset_)" + id +
               R"(", "m_tweenShowWeather": "tw_show_)" + id + R"("})";
    }
    // The moving part is a child named after the card with "Col" added, and Drop relies on that
    // name to find it.
    static std::string Card(const std::string& name, const std::string& id) {
        return R"({"name": ")" + name + R"(", "components": [{"type": "ZovObject"}, {"type": "ZovWeatherCard", "m_weatherID": ")" +
               id + R"("}, {"type": "ZovMoveCollider", "m_moveCollideableData": {"m_moveColliderPart": {"ref": ")" + name +
               R"(Col"}}}], "children": [{"name": "Parts"}, {"name": ")" + name + R"(Col", "components": [
               {"type": "BoxCollider2D", "enabled": false}, {"type": "ZovMoveColliderPart"}]}]})";
    }
    void LoadStation(const std::string& defaultId = "sun") {
        SoundsForLoad({ZovWeatherControl::kChangeSfx});
        std::string tweens;
        for (const char* id : {"sun", "rain"})
            tweens += ", " + garden_testing::Scale(std::string("tw_reset_") + id, "Parts", 0.5f, 0.5f) + ", " +
                      garden_testing::Scale(std::string("tw_show_") + id, "Parts", 1, 0.5f);
        LoadGarden(R"({"name": "Station", "components": [{"type": "ZovObject"}, {"type": "ZovWeatherControl",
            "m_defaultWeatherID": ")" + defaultId + R"(", "m_sky": {"ref": "Parts/Sky"}, "m_vibranceObjects": [{"ref": "Parts/Grass"}],
            "m_weatherData": [)" + Weather("sun", "[1, 1, 0, 1]", "Sunbeams") + ", " + Weather("rain", "[0, 0, 1, 1]", "Clouds") +
                   R"(]}, {"type": "ZovWeatherChanger", "m_control": {"ref": ".", "component": "ZovWeatherControl"}})" + tweens +
                   R"(], "children": [{"name": "Parts", "children": [
                {"name": "Sky", "components": [{"type": "SpriteRenderer"}]},
                {"name": "Grass", "components": [{"type": "SpriteRenderer"}]},
                {"name": "Sunbeams"}, {"name": "Clouds"}]}]}, )" +
                   Card("SunCard", "sun") + ", " + Card("RainCard", "rain"));
        control = On<ZovWeatherControl>("Station");
        changer = On<ZovWeatherChanger>("Station");
    }
    // Only the moving part is filled in and the first argument is null, so the changer has to work
    // out the card from that part. No time passes here, so a test can check the state straight
    // after the drop.
    void Drop(const std::string& card) {
        ColliderTriggerData data;
        data.collidedPart1 = Obj(card)->node()->Find(card + "Col")->GetComponent<ZovMoveColliderPart>();
        changer->OnSubmitItem(nullptr, data);
    }
    platform::Node* Part(const std::string& name) { return Obj("Station")->node()->Find("Parts/" + name); }
    platform::Color Sky() { return Part("Sky")->GetComponent<platform::SpriteRenderer>()->color(); }
    // No current weather reads as an empty string, so a comparison fails instead of dereferencing
    // null.
    std::string Current() const { return control->CurrentWeather() ? control->CurrentWeather()->m_weatherID : ""; }

    ZovWeatherControl* control = nullptr;
    ZovWeatherChanger* changer = nullptr;
};

TEST_F(WeatherTest, TheDefaultWeatherShowsAfterItsResetTween) {
    LoadStation();
    EXPECT_EQ(Current(), "sun");
    EXPECT_FALSE(Part("Sunbeams")->activeSelf()) << "shown only once the reset tween is done";
    Seconds(0.6f);
    EXPECT_TRUE(Part("Sunbeams")->activeSelf());
    EXPECT_FALSE(Part("Clouds")->activeSelf());
    // Blue tells the two skies apart: 0 for sun, 1 for rain.
    EXPECT_FLOAT_EQ(Sky().b, 0.0f);
    EXPECT_FLOAT_EQ(Part("Grass")->GetComponent<platform::SpriteRenderer>()->color().g, 1.0f);
    EXPECT_EQ(Sounding(ZovWeatherControl::kChangeSfx, true), 0) << "no sound at start";
}

TEST_F(WeatherTest, ADifferentCardSwitchesWithSoundAndTheSameCardTwiceDoesNothing) {
    LoadStation();
    Seconds(0.6f);
    Drop("RainCard");
    EXPECT_EQ(Current(), "rain");
    EXPECT_EQ(Sounding(ZovWeatherControl::kChangeSfx, true), 1);
    EXPECT_FALSE(Part("Sunbeams")->activeSelf()) << "every weather's nodes go off first";
    Seconds(0.6f);
    EXPECT_TRUE(Part("Clouds")->activeSelf());
    EXPECT_FLOAT_EQ(Sky().b, 1.0f);

    // Clears the sound of the first change, so one counted below could only come from the second
    // drop.
    Sfx()->StopAllAudio();
    Drop("RainCard");
    EXPECT_EQ(Sounding(ZovWeatherControl::kChangeSfx, true), 0);
    // Checked without a time step, because a replay would have switched the nodes off at once, as
    // the first drop did.
    EXPECT_TRUE(Part("Clouds")->activeSelf()) << "the same card does not replay the weather";
}

TEST_F(WeatherTest, ACardDroppedDuringTheResetTweenLeavesTheNewWeatherShown) {
    LoadStation();
    Seconds(0.6f);
    Drop("RainCard");
    // Rain is now current but its reset is still running. The full second after the next drop
    // outlasts both resets, so a late show of Clouds would be caught.
    Seconds(0.2f);
    ASSERT_EQ(Current(), "rain");
    Drop("SunCard");
    Seconds(1.0f);
    EXPECT_EQ(Current(), "sun");
    EXPECT_TRUE(Part("Sunbeams")->activeSelf());
    EXPECT_FALSE(Part("Clouds")->activeSelf()) << "the earlier reset shows nothing of its weather";
    EXPECT_FLOAT_EQ(Sky().b, 0.0f);
    JsonDataSerializer json;
    EXPECT_EQ(control->ComponentSave(&json, nullptr, false), R"({"m_weatherID":"sun"})");
}

TEST_F(WeatherTest, SavedIdsLoadAndAnUnknownOneFallsBackToTheDefault) {
    LoadStation();
    JsonDataSerializer json;
    // Read straight after loading, while the default's reset is still running, so the saved id has
    // to replace a switch in progress.
    control->ComponentJsonRead(R"({"m_weatherID":"rain"})", &json);
    Seconds(0.6f);
    EXPECT_EQ(Current(), "rain");
    EXPECT_TRUE(Part("Clouds")->activeSelf());
    EXPECT_EQ(Sounding(ZovWeatherControl::kChangeSfx, true), 0);
    // No weather entry has the id "snow". The save below therefore holds "sun", the id in use, and
    // not the text that was read.
    control->ComponentJsonRead(R"({"m_weatherID":"snow"})", &json);
    Seconds(0.6f);
    EXPECT_EQ(Current(), "sun");
    EXPECT_TRUE(Part("Sunbeams")->activeSelf());
    EXPECT_EQ(control->ComponentSave(&json, nullptr, true), R"({"m_weatherID":"sun"})") << "written for editor saves too";
}

}  // namespace
