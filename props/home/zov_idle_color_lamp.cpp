/*
 * Collects the sprite renderers directly under the content node and gives them consecutive sprites
 * from the list, again and again on a timer. Each round picks a new random starting sprite, so the
 * sequence along the string stays in order while its offset jumps.
 */
#include "props/home/zov_idle_color_lamp.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovIdleColorLamp);

void ZovIdleColorLamp::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_content, m_sprites);
}

void ZovIdleColorLamp::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_rand.seed(std::random_device{}());
    m_lamps.clear();
    if (platform::Node* content = m_content.Get())
        for (const auto& child : content->children())
            if (auto* lamp = child ? child.Get()->GetComponent<platform::SpriteRenderer>() : nullptr) m_lamps.emplace_back(lamp);
    RandomLamps();
    m_timer = Timer(kChangeTime);
}

void ZovIdleColorLamp::RandomLamps() {
    // An empty list has to stop here: count - 1 would wrap round to a huge value and the modulo
    // would divide by zero.
    if (m_sprites.empty()) return;
    const size_t count = m_sprites.size();
    size_t index = std::uniform_int_distribution<size_t>(0, count - 1)(m_rand);
    for (const auto& ref : m_lamps) {
        if (platform::SpriteRenderer* lamp = ref.Get()) lamp->SetSprite(m_sprites[index]);
        // Advances even when a lamp is gone, so the others keep their place in the sequence. With
        // 3 sprites and a start of 2, four lamps get 2, 0, 1, 2.
        index = (index + 1) % count;
    }
}

void ZovIdleColorLamp::UpdateComponent(float dt) {
    if (m_timer.UpdateTimer(dt)) return;
    RandomLamps();
    m_timer = Timer(kChangeTime);
}
