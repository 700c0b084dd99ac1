/*
 * Plays one puff at a time by reusing a single template image. PlayParticle dresses it, moves it
 * to m_particlePlace and starts the tween; the tween's end calls OnPuffDone, which takes it back
 * and starts the timer, and UpdatePlaneParticle plays the next when that runs out.
 */
#include "app/map/maps_plane_particle.h"

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

QLLBY_REGISTER_COMPONENT(MapsPlaneParticle);

void MapsPlaneParticle::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_template, m_particlePlace, m_particleSprites, m_delay);
}

void MapsPlaneParticle::InitPlaneParticle() {
    m_rand.emplace();
    m_tweener.Clear();
    m_tweener.Add(node(), true);
    PlayParticle();
}

void MapsPlaneParticle::PlayParticle() {
    platform::Image* puff = m_template.Get();
    // Without a template no tween starts, so no timer follows either and the cycle ends here.
    if (!puff) return;
    const int count = static_cast<int>(m_particleSprites.size());
    // An empty list leaves the template's own sprite and size alone.
    if (count > 0) {
        // The last sprite of the list is never drawn.
        const int index = count <= 1 ? 0 : m_rand->Next(0, count - 1);
        puff->SetSprite(m_particleSprites[static_cast<size_t>(index)]);
        // The size is reset before it is halved; otherwise the reused image would shrink with each
        // puff.
        puff->SetNativeSize();
        if (platform::RectTransform* r = puff->node()->GetComponent<platform::RectTransform>())
            r->SetSizeDelta(r->sizeDelta() * 0.5f);
    }
    if (platform::Node* place = m_particlePlace.Get()) puff->node()->SetParent(place, true);
    puff->node()->SetActive(true);
    // The callback holds a Ref and checks it, so it does nothing if the component is gone by then.
    const platform::Ref<MapsPlaneParticle> self(this);
    m_tweener.PlayExistingTween(kPuffTween, [self] {
        if (MapsPlaneParticle* p = self.Get()) p->OnPuffDone();
    });
}

void MapsPlaneParticle::OnPuffDone() {
    if (platform::Image* puff = m_template.Get()) {
        platform::Node* n = puff->node();
        n->SetActive(false);
        n->SetParent(node(), false);
        n->SetLocalPosition({0, 0, n->localPosition().z});
    }
    m_timer.emplace(m_delay.GetRand());
}

void MapsPlaneParticle::UpdatePlaneParticle(float dt) {
    if (m_timer && !m_timer->UpdateTimer(dt)) {
        m_timer.reset();
        PlayParticle();
    }
    m_tweener.Update(dt);
}
