/*
 * Drives TweenSpriteAnim through short clips and records which sprite the renderer or image shows
 * after each update. The fixture's sprites list ties the tests together: a shown sprite is turned
 * into its index there, and Runs reduces the long index sequence to the order of clips. Components
 * are configured first, then set up, then played, either directly or through a chainer. Beyond
 * clip order the tests cover looping, positions and sizes per clip, and targets that cannot be
 * driven.
 */
#include "tween/components/tween_sprite_anim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/ext/scene/transform_ext.h"
#include "platform/data/scene_file.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/test_app.h"
#include "tween/chain/c_tween_chainer.h"

using namespace platform;
using testing_support::AppTest;

namespace {

// 1/16 s frames: a 0.25 s clip is one waiting update, four moving ones, and the update that
// passes its end already shows the next clip, so each clip stays five updates.
constexpr float kDt = 0.0625f;

// sprites must hold the clips in playing order, because the tests read an index in that list as a
// clip number.
class TweenSpriteAnimTest : public AppTest {
protected:
    void SetUp() override { NewScene(); }

    // The sprite covers its whole texture, so its size is simply w by h.
    static std::shared_ptr<Sprite> MakeSprite(int w, int h) {
        return Sprite::Create(std::make_shared<Texture>(w, h), Rect{0, 0, static_cast<float>(w), static_cast<float>(h)});
    }
    // Attaches and fills the component but leaves Setup to the caller, who may still want to set
    // another target or clip positions first. The last clip field is the maximum size, and 0
    // leaves the target's size alone.
    TweenSpriteAnim* MakeAnim(Node* n, TargetType type, int clips, float duration, const LoopData& loop = {}) {
        auto* anim = n->AddComponent<TweenSpriteAnim>();
        anim->m_tweenData.m_id = "tw_anim";
        anim->m_targetType = type;
        anim->m_loopData = loop;
        for (int i = 0; i < clips; ++i) {
            // Appends without clearing, so clip i has index i only if the list was empty before
            // the call.
            sprites.push_back(MakeSprite(10 + i, 10));
            anim->m_clips.push_back(SpriteAnimData{sprites.back(), duration, 0});
        }
        return anim;
    }
    // The clip index shown after each update until the run ends (the last update included).
    std::vector<int> Run(ITween& tween, const std::function<std::shared_ptr<Sprite>()>& shown, int limit = 200) {
        std::vector<int> seen;
        bool running = true;
        while (running && static_cast<int>(seen.size()) < limit) {
            running = tween.UpdateTween(kDt);
            // Stays -1 when the target shows no sprite or one that is not in the list, so an
            // unexpected picture appears in the result instead of being dropped.
            int idx = -1;
            for (size_t i = 0; i < sprites.size(); ++i)
                if (sprites[i] == shown()) idx = static_cast<int>(i);
            // Recorded after the update and before the loop tests running again, which is how the
            // final update gets its entry.
            seen.push_back(idx);
        }
        return seen;
    }
    // Collapses neighbouring repeats but keeps later returns: {0, 0, 1, 1, 0} becomes {0, 1, 0}.
    // Order and looping can then be checked without depending on exact update counts.
    static std::vector<int> Runs(const std::vector<int>& seen) {
        std::vector<int> out;
        for (int s : seen)
            if (out.empty() || out.back() != s) out.push_back(s);
        return out;
    }

    std::vector<std::shared_ptr<Sprite>> sprites;
};

// Covers the authored route: clips read from JSON, set up by the chainer and shown on an Image.
TEST_F(TweenSpriteAnimTest, AuthoredImageClipsShowInTurnAndTheLastStays) {
    Node* root = app.scenes().activeScene()->AddRoot(SceneFile::BuildTree(Json::parse(R"({"name": "Badge",
      "components": [
        {"type": "RectTransform"}, {"type": "Image"},
        {"type": "TweenSpriteAnim", "m_tweenData": {"m_id": "tw_blink"}, "m_targetType": "Image",
         "m_clips": [{"m_sprite": "Sprites/b0", "m_duration": 0.25}, {"m_sprite": "Sprites/b1", "m_duration": 0.25},
                     {"m_sprite": "Sprites/b2", "m_duration": 0.25}]}]})"),
                                                                             "badge.json"));
    auto* anim = root->GetComponent<TweenSpriteAnim>();
    ASSERT_EQ(anim->m_clips.size(), 3u);
    // The loaded clips supply the sprites here, in place of MakeAnim, so the index lookup works
    // the same way.
    for (const SpriteAnimData& c : anim->m_clips) sprites.push_back(c.m_sprite);
    auto* image = root->GetComponent<Image>();

    CTweenChainer chainer;
    chainer.Add(root, false);
    EXPECT_EQ(anim->image(), image);
    int done = 0;
    ASSERT_TRUE(chainer.PlayExistingTween("tw_blink", [&] { ++done; }));
    std::vector<int> seen;
    // Unlike Run, this loop does not record the update that returns false; the sprite left at the
    // end is checked separately below.
    while (chainer.Update(kDt)) {
        int idx = -1;
        for (size_t i = 0; i < sprites.size(); ++i)
            if (sprites[i] == image->sprite()) idx = static_cast<int>(i);
        seen.push_back(idx);
    }
    EXPECT_EQ(Runs(seen), (std::vector<int>{0, 1, 2}));
    // Each clip is on for its four updates plus its segment's waiting update; a later clip also
    // shows on the update that ends the clip before it (the chain reports the next segment there).
    for (int clip = 0; clip < 3; ++clip) {
        // Both bounds are 5 for the first clip because no clip before it can show it early.
        const auto count = std::count(seen.begin(), seen.end(), clip);
        EXPECT_GE(count, 5) << "clip " << clip;
        EXPECT_LE(count, clip == 0 ? 5 : 6) << "clip " << clip;
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(image->sprite(), sprites[2]);
    // One more update after the end must neither clear the sprite nor start again.
    chainer.Update(kDt);
    EXPECT_EQ(image->sprite(), sprites[2]);
}

// A loop count of 1 means one extra pass. Restart plays all three clips twice, while Yoyo runs
// back from the last clip, which appears once in the collapsed list because its outward and return
// showings touch.
TEST_F(TweenSpriteAnimTest, LoopsRestartAtTheFirstClipOrRunBack) {
    struct Case {
        Loop type;
        std::vector<int> runs;
    };
    for (const Case& c : {Case{Loop::Restart, {0, 1, 2, 0, 1, 2}}, Case{Loop::Yoyo, {0, 1, 2, 1, 0}}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Without this the second case's clips would sit at indices 3 to 5 and no longer match the
        // expected 0 to 2.
        sprites.clear();
        Node* n = Node::Create("Flag");
        auto* renderer = n->AddComponent<SpriteRenderer>();
        TweenSpriteAnim* anim = MakeAnim(n, TargetType::SpriteRenderer, 3, 0.25f, LoopData(1, c.type));
        anim->Setup();
        anim->Play();
        EXPECT_EQ(Runs(Run(*anim, [&] { return renderer->sprite(); })), c.runs);
        EXPECT_FALSE(anim->IsPlaying());
    }
}

// The component sits on one node and drives the renderer of another, so sprite and position must
// both go to the other target.
TEST_F(TweenSpriteAnimTest, ClipPositionsMoveThePartOnlyWhereOneIsGiven) {
    Node* n = Node::Create("Walker");
    Node* body = Node::Create("Body", n);
    body->AddComponent<SpriteRenderer>();
    // A start that matches none of the clip positions, so a position that was not applied would be
    // noticed.
    TransformExt::SetLocalPos(body, 9.0f, 9.0f);
    TweenSpriteAnim* anim = MakeAnim(n, TargetType::SpriteRenderer, 3, 0.25f);
    // Set before Setup, which is where the target gets resolved.
    anim->m_tweenData.m_otherTarget = body;
    anim->m_clipPositions = {{1, 0}, {2, 0}};
    anim->Setup();
    EXPECT_EQ(anim->SceneNode(), body);
    anim->Play();
    std::vector<Vector2> perClip(3);
    for (int clip = 0; clip < 3; ++clip) {
        // The samples fall after updates 5, 10 and 15, when clips 0, 1 and 2 are showing.
        for (int u = 0; u < 5; ++u) anim->UpdateTween(kDt);
        EXPECT_EQ(body->GetComponent<SpriteRenderer>()->sprite(), sprites[clip]);
        perClip[clip] = TransformExt::LocalPos(body);
    }
    EXPECT_EQ(perClip[0], Vector2(1, 0));
    EXPECT_EQ(perClip[1], Vector2(2, 0));
    EXPECT_EQ(perClip[2], Vector2(2, 0));  // no position for the third clip: left where it was
}

TEST_F(TweenSpriteAnimTest, AnImageClipWithAMaxSizeTakesItsSpriteSizeShrunkToFit) {
    Node* n = Node::Create("Card");
    auto* rt = n->AddComponent<RectTransform>();
    rt->SetSizeDelta({300, 300});
    auto* image = n->AddComponent<Image>();
    auto* anim = n->AddComponent<TweenSpriteAnim>();
    anim->m_tweenData.m_id = "tw_card";
    anim->m_targetType = TargetType::Image;
    sprites = {MakeSprite(200, 100), MakeSprite(40, 40)};
    anim->m_clips = {SpriteAnimData{sprites[0], 0.25f, 50}, SpriteAnimData{sprites[1], 0.25f, 0}};
    anim->m_clipPositions = {{7, 8}};
    anim->Setup();
    anim->Play();
    // A single update is enough: sprite, size and position are applied as the clip comes on, not
    // when it ends.
    anim->UpdateTween(kDt);
    EXPECT_EQ(image->sprite(), sprites[0]);
    // The longer side, 200, is brought down to 50, a factor of 0.25, and the same factor takes 100
    // to 25, so the proportions stay.
    EXPECT_EQ(rt->sizeDelta(), Vector2(50, 25));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(7, 8));
    // These bring the total to six, and the sixth passes the first clip's end and shows the
    // second.
    for (int u = 0; u < 5; ++u) anim->UpdateTween(kDt);
    EXPECT_EQ(image->sprite(), sprites[1]);
    EXPECT_EQ(rt->sizeDelta(), Vector2(50, 25));  // no max size: the size is left alone
    EXPECT_EQ(rt->anchoredPosition(), Vector2(7, 8));
}

// Three mismatches between target type and components: a type that shows no sprite, a renderer
// that is absent, and an Image asked for where only a SpriteRenderer exists. Play must leave the
// component idle at once so that an owner does not wait for it.
TEST_F(TweenSpriteAnimTest, WithNothingToDriveARunEndsAtOnce) {
    struct Case {
        TargetType type;
        bool withRenderer;
    };
    for (const Case c : {Case{TargetType::Transform, true}, Case{TargetType::SpriteRenderer, false},
                         Case{TargetType::Image, true}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Node* n = Node::Create("Plain");
        if (c.withRenderer) n->AddComponent<SpriteRenderer>();
        TweenSpriteAnim* anim = MakeAnim(n, c.type, 2, 0.25f);
        anim->Setup();
        anim->Play();
        EXPECT_FALSE(anim->IsPlaying());
        EXPECT_FALSE(anim->UpdateTween(kDt));
        if (c.withRenderer) {
            // The renderer that is present but not asked for must stay untouched.
            EXPECT_EQ(n->GetComponent<SpriteRenderer>()->sprite(), nullptr);
        }
    }
}

}  // namespace
