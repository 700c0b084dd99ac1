#pragma once
#include <string>
#include <vector>

#include "characters/character_unit_data.h"
#include "platform/core/behaviour.h"
#include "platform/core/color.h"
#include "play/engine/events/base_receiver_ev.h"
#include "play/engine/events/event_scope.h"

class CharacterComponentUnit;
class ZovCharacterView;

// One changeable part of a character's look (hair, mouth, shirt...): a numbered variant drawn
// by its units, tinted with its own colour.
class CharacterComponent : public platform::Behaviour {
    QLLBY_COMPONENT(CharacterComponent)

public:
    void Describe(platform::Fields& f) override;

    void InitCharacterComponent(ZovCharacterView* view);
    void OnEventReceive(const BaseSenderEv& ev, EventScope scope);

    // Loads variant `type`; shown only when it is not 0 and the part is marked showing.
    void ChangeType(int type);
    void RemoveComponent() { ChangeType(0); }
    void HideComponent(bool removeSprites);
    void ShowComponent(bool forceShow);
    void LoadComponent();
    void ChangeColor(const platform::Color& color);
    // Renderers on or off, marks untouched: the special costume covers the part this way.
    void EnableComponent(bool on);

    CharacterComponentData GetComponentData() const;
    void SetComponentData(const CharacterComponentData& data);

    int m_typeIndex = 1;
    std::string m_saveId;
    std::string m_folderPath;
    std::string m_foldernamePreffix;
    std::string m_filenamePreffix;
    bool m_canChangeColor = true;
    platform::Color m_color = platform::Color::white();
    bool m_loadByFile = false;
    std::vector<platform::Ref<CharacterComponentUnit>> m_units;
    std::vector<BaseReceiverEv> m_changeComponentEvent;
    std::vector<BaseReceiverEv> m_removeComponentEvent;
    std::vector<BaseReceiverEv> m_hideComponentEvent;
    bool m_isShowing = true;
    platform::Ref<ZovCharacterView> m_characterView;

private:
    void LoadAllSprites();
    void LoadSprite();
};
