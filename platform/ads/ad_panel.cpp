/*
 * Builds a full-screen panel from nodes in code and reports when its time is up. Open returns the
 * panel with its callback set, Update adds up the time shown, and the callback's owner is the one
 * to call Close, which destroys the whole panel.
 */
#include "platform/ads/ad_panel.h"

#include "platform/ads/ad_sdk.h"
#include "platform/core/app.h"
#include "platform/core/node.h"
#include "platform/core/scene_manager.h"
#include "platform/text/text_anchor.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace platform {

namespace {
RectTransform* Stretched(Node* n) {
    // Anchors on the parent's opposite corners with zero offsets make the rect fill the parent at
    // whatever size it has.
    auto* rt = n->AddComponent<RectTransform>();
    rt->SetAnchors(Vector2{0, 0}, Vector2{1, 1});
    rt->SetOffsetMin(Vector2{0, 0});
    rt->SetOffsetMax(Vector2{0, 0});
    return rt;
}
}  // namespace

AdPanel* AdPanel::Open(App& app, const std::string& label, std::function<void()> onTimeUp) {
    Node* root = Node::Create("AdPanel");
    app.scenes().DontDestroyOnLoad(root);
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(32000);  // above every canvas of the game
    Node* back = Node::Create("Background", root);
    Stretched(back);
    back->AddComponent<Image>()->SetColor(Color{0.12f, 0.14f, 0.2f, 1});
    Node* caption = Node::Create("Label", root);
    Stretched(caption);
    auto* text = caption->AddComponent<Text>();
    text->SetText(label);
    text->SetFontSize(48);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(Color{1, 1, 1, 1});
    auto* panel = root->AddComponent<AdPanel>();
    panel->onTimeUp_ = std::move(onTimeUp);
    return panel;
}

void AdPanel::Update() {
    App* app = App::Current();
    AdSdk* sdk = AdSdk::Current();
    if (!app || !sdk) return;
    // Unscaled time keeps the ad running out whatever the game's time scale is.
    shown_ += app->unscaledDeltaTime();
    if (shown_ >= sdk->showSeconds && onTimeUp_) {
        // The callback is moved out before it runs because it can lead to Close(), which clears
        // onTimeUp_ and would destroy the function while it executes. It also makes the call
        // happen once.
        auto done = std::move(onTimeUp_);
        onTimeUp_ = nullptr;
        done();
    }
}

void AdPanel::Close() {
    onTimeUp_ = nullptr;
    Object::Destroy(node());
}

}  // namespace platform
