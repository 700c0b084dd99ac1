/*
 * Exercises a component that holds a list of sprites and an index, and writes the chosen sprite to
 * a part on the same node. The tests supply the list and the index, call Init and then
 * UpdateSprite, and read the result from the SpriteRenderer or the Image. They cover writing on
 * change, indices outside the list, reactivation, the choice of target by render mode, and loading
 * from scene JSON.
 */
#include "framework/ext/render/sprite_listing.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/data/scene_file.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;

namespace {

class SpriteListingTest : public AppTest {
protected:
    void SetUp() override {
        NewScene();
        // Three placeholders make 0 to 2 the valid indices. The tests compare shared pointers, so
        // the identity of a sprite counts, not its picture.
        for (const char* name : {"Sprites/a", "Sprites/b", "Sprites/c"}) sprites.push_back(Sprite::Placeholder(name));
    }
    std::vector<std::shared_ptr<Sprite>> sprites;
};

TEST_F(SpriteListingTest, ShowsTheChosenSpriteOnlyWhenTheIndexChanges) {
    Node* n = Node::Create("Sign");
    auto* renderer = n->AddComponent<SpriteRenderer>();
    auto* listing = n->AddComponent<SpriteListing>();
    listing->SetAvailableSprites(sprites);
    listing->SetActiveSprite(2);
    listing->Init();
    listing->UpdateSprite();
    EXPECT_EQ(renderer->sprite(), sprites[2]);

    // Someone else's sprite survives while the index stays.
    renderer->SetSprite(sprites[0]);
    listing->UpdateSprite();
    EXPECT_EQ(renderer->sprite(), sprites[0]);

    // Out of range: nothing new shown, the index remembered.
    listing->SetActiveSprite(5);
    listing->UpdateSprite();
    EXPECT_EQ(renderer->sprite(), sprites[0]);
    // Index 5 is recorded although the list has three entries, so lastActive tells which index was
    // processed last, not which sprite is on show.
    EXPECT_EQ(listing->lastActive(), 5);
    // -1 differs from the remembered 5, so the update can't skip it as unchanged, and the lower
    // end of the range is tested too.
    listing->SetActiveSprite(-1);
    listing->UpdateSprite();
    EXPECT_EQ(renderer->sprite(), sprites[0]);

    listing->SetActiveSprite(1);
    listing->UpdateSprite();
    EXPECT_EQ(renderer->sprite(), sprites[1]);

    // Becoming active again rewrites the current sprite.
    renderer->SetSprite(sprites[0]);
    // Switching the node off and on brings back sprites[1] without a call to UpdateSprite,
    // although the index is the same as before.
    n->SetActive(false);
    n->SetActive(true);
    EXPECT_EQ(renderer->sprite(), sprites[1]);
}

TEST_F(SpriteListingTest, TheRenderModePicksTheDrivenPart) {
    struct Case {
        TargetType mode;
        bool image;
        bool renderer;
    };
    // The Transform mode drives neither part, yet the index still counts as processed, hence the
    // lastActive check in all three cases.
    for (const Case c : {Case{TargetType::Image, true, false}, Case{TargetType::SpriteRenderer, false, true},
                         Case{TargetType::Transform, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Node* n = Node::Create("Both");
        auto* renderer = n->AddComponent<SpriteRenderer>();
        // Both parts on one object: the mode alone decides which one is written.
        n->AddComponent<RectTransform>();
        auto* image = n->AddComponent<Image>();
        auto* listing = n->AddComponent<SpriteListing>();
        listing->SetRenderMode(c.mode);
        listing->SetAvailableSprites(sprites);
        listing->SetActiveSprite(1);
        listing->Init();
        listing->UpdateSprite();
        // Comparing two booleans tests both directions: a driven part must show sprites[1], and a
        // part that isn't driven must not.
        EXPECT_EQ(image->sprite() == sprites[1], c.image);
        EXPECT_EQ(renderer->sprite() == sprites[1], c.renderer);
        EXPECT_EQ(listing->lastActive(), 1);
    }
}

TEST_F(SpriteListingTest, LoadsItsSpritesAndModeFromSceneData) {
    auto tree = SceneFile::BuildTree(Json::parse(R"({"name": "Poster", "components": [
        {"type": "SpriteRenderer"},
        {"type": "SpriteListing", "m_availableSprite": ["Sprites/x", "Sprites/y"], "m_activeSprite": 1,
         "m_renderMode": "SpriteRenderer"}]})"),
                                     "poster.json");
    Node* n = app.scenes().activeScene()->AddRoot(std::move(tree));
    auto* listing = n->GetComponent<SpriteListing>();
    ASSERT_NE(listing, nullptr);
    ASSERT_EQ(listing->availableSprites().size(), 2u);
    listing->Init();
    listing->UpdateSprite();
    const auto& shown = n->GetComponent<SpriteRenderer>()->sprite();
    ASSERT_NE(shown, nullptr);
    // No setter is called here, so the index comes from the JSON. It counts from zero: 1 picks the
    // second entry, Sprites/y.
    EXPECT_EQ(shown, listing->availableSprites()[1]);
}

}  // namespace
