/*
 * Keeps door 0 of one door in step with a group of orb sockets. AfterInitComponent subscribes to
 * each socket, and from then on the sockets' events drive OrbUpdate and InitOrb. OrbUpdate keeps
 * no count but scans the whole list on each event, while InitOrb only strikes the reporting socket
 * off the waiting list.
 */
#include "props/general/puzzles/zov_orb_reader.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "props/general/doors/zov_door.h"
#include "props/general/puzzles/zov_orb_place.h"

QLLBY_REGISTER_COMPONENT(ZovOrbReader);

void ZovOrbReader::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_orbPlace, m_door);
}

void ZovOrbReader::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovOrbReader::AfterInitComponent() {
    // The handlers hold this reference and look the reader up on each event, so an event that
    // comes after the reader is gone does nothing.
    const platform::Ref<ZovOrbReader> self(this);
    m_uninitialized.clear();
    for (const auto& s : m_orbPlace) {
        ZovOrbPlace* socket = s.Get();
        if (!socket) continue;
        socket->OnOrbUpdate.Subscribe([self](ZovOrbPlace* p) {
            if (ZovOrbReader* reader = self.Get()) reader->OrbUpdate(p);
        });
        socket->OnInit.Subscribe([self](ZovOrbPlace* p) {
            if (ZovOrbReader* reader = self.Get()) reader->InitOrb(p);
        });
        m_uninitialized.push_back(s);
    }
}

void ZovOrbReader::InitOrb(ZovOrbPlace* socket) {
    // Matches by identity, so a socket listed twice is struck off twice by one report.
    std::erase_if(m_uninitialized, [socket](const platform::Ref<ZovOrbPlace>& s) { return s.Get() == socket; });
}

bool ZovOrbReader::DoorOpen() const {
    // A missing door, or one without door data, counts as closed; the empty check must come before
    // the index.
    const ZovDoor* door = m_door.Get();
    return door && !door->m_doorDatas.empty() && door->m_doorDatas[0].m_isOpen;
}

void ZovOrbReader::Play(const char* clip, ZovOrbPlace* socket) {
    SfxManager* sfx = m_sfxManager.Get();
    if (!sfx || !socket) return;
    ZovObject* owner = socket->Owner();
    sfx->PlaySound(clip, owner ? owner->node() : socket->node());
}

void ZovOrbReader::OrbUpdate(ZovOrbPlace* socket) {
    ZovDoor* door = m_door.Get();
    // The first unfitting socket settles the matter. With sockets right, wrong, right, an update
    // from the third plays kOneRightSfx, one from the second is silent, and neither reaches the
    // opening below.
    for (const auto& s : m_orbPlace) {
        const ZovOrbPlace* place = s.Get();
        if (!place || place->CorrectID()) continue;  // a socket that is gone holds nothing back
        if (door && DoorOpen()) door->CloseDoor(0);
        if (socket && socket->CorrectID()) Play(kOneRightSfx, socket);
        return;
    }
    Play(kAllRightSfx, socket);
    if (door && !door->m_doorDatas.empty() && !DoorOpen()) door->OpenDoor(0);
}
