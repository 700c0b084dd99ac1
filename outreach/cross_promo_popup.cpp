/*
 * Shows one promoted app at a time and fades it in. InitView hides the popup and loads the first
 * entry of the saved feed; Show waits or starts the fade, and UpdateView advances both. Closing
 * hides it and prepares the next entry at once, so the following Show has its icon ready.
 * m_indexPopup carries the place in the list from one showing to the next and is checked against
 * the current feed before use.
 */
#include "outreach/cross_promo_popup.h"

#include <algorithm>

#include "outreach/cross_promo_manager.h"
#include "outreach/cross_promo_persister.h"
#include "outreach/cross_promo_utils.h"
#include "outreach/popup_icon.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

QLLBY_REGISTER_COMPONENT(CrossPromoPopup);

namespace {
// Registers the method by name during static initialisation; the variable exists for that effect
// and is not read.
[[maybe_unused]] const bool kPopupMethods =
    platform::ComponentRegistry::RegisterMethod<CrossPromoPopup>("OnClose", &CrossPromoPopup::OnClose);
}  // namespace

void CrossPromoPopup::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_icon, m_closeButton, m_scaleSize); }

CrossPromoManager* CrossPromoPopup::GetCrossPromoManager() const { return m_manager.Get(); }

bool CrossPromoPopup::IsVisible() const { return node()->activeSelf(); }

void CrossPromoPopup::InitView(CrossPromoManager* manager, CrossPromoPersister* persister, bool) {
    m_manager = platform::Ref<CrossPromoManager>(manager);
    m_canvasGroup = platform::Ref<platform::CanvasGroup>(node()->GetComponent<platform::CanvasGroup>());
    m_persister = platform::Ref<CrossPromoPersister>(persister);
    if (m_scaleSize == 0) m_scaleSize = 1;
    m_timer.reset();
    PopupIcon* icon = m_icon.Get();
    if (icon) icon->InitCrossPromoIcon(this, m_scaleSize, false);
    if (platform::RectTransform* close = m_closeButton.Get(); close && icon) {
        close->node()->SetLocalScale({m_scaleSize, m_scaleSize, 1});
        // Five scaled units in from the icon's top left corner: at scale 1 a 300 by 400 icon puts
        // the button at (-145, 195).
        close->SetAnchoredPosition({5 * m_scaleSize - icon->GetScaledWidth() / 2,
                                    icon->GetScaledHeight() / 2 - 5 * m_scaleSize});
    }
    Hide();
    m_indexPopup = 0;
    RefreshIcon();
}

void CrossPromoPopup::Show(int delay) {
    // Ignored while waiting or on screen, so a repeated call does not restart the fade.
    if (m_timer || IsVisible()) return;
    if (delay <= 0) return ShowNow();
    m_timer.emplace(delay);
}

void CrossPromoPopup::ShowNow() {
    node()->SetActive(true);
    m_tweenShow = 0.0f;
}

void CrossPromoPopup::Hide() {
    m_timer.reset();
    m_tweenShow.reset();
    node()->SetActive(false);
    if (platform::CanvasGroup* group = m_canvasGroup.Get()) group->SetAlpha(0);
}

void CrossPromoPopup::UpdateView(float dt) {
    if (m_timer && !m_timer->UpdateTimer(dt)) {
        m_timer.reset();
        ShowNow();
    }
    if (!m_tweenShow) return;
    *m_tweenShow += dt;
    const float t = std::min(1.0f, *m_tweenShow / kFadeSeconds);
    if (platform::CanvasGroup* group = m_canvasGroup.Get()) group->SetAlpha(t);
    if (t >= 1) m_tweenShow.reset();
}

void CrossPromoPopup::OnClose() {
    Hide();
    AddIndex();
    RefreshIcon();
}

void CrossPromoPopup::AddIndex() {
    const CrossPromoPersister* persister = m_persister.Get();
    const int count = persister ? static_cast<int>(persister->StoredData().popups.size()) : 0;
    ++m_indexPopup;
    // With three entries the index runs 0, 1, 2, 0; with none it stays 0.
    if (m_indexPopup >= count) m_indexPopup = 0;
}

void CrossPromoPopup::RefreshIcon() {
    const CrossPromoPersister* persister = m_persister.Get();
    if (!persister || persister->StoredData().popups.empty()) return;
    const auto& popups = persister->StoredData().popups;
    // A new feed may be shorter than the last: index 4 with three entries goes back to 0.
    if (m_indexPopup < 0 || m_indexPopup >= static_cast<int>(popups.size())) m_indexPopup = 0;
    PopupIcon* icon = m_icon.Get();
    if (!icon) return;
    // Hidden first, so an entry without a cached image shows no icon rather than the previous one.
    icon->Hide();
    const IconData& entry = popups[static_cast<size_t>(m_indexPopup)];
    auto sprite = CrossPromoUtils::LoadSprite(CrossPromoUtils::kCrossPromoFolder, entry.img);
    if (!sprite) return;
    icon->SetSpriteAndUrl(std::move(sprite), entry.url);
    icon->Show();
}
