/*
 * Moves bags from the truck into a plane's luggage hatch and then restores the truck for the next
 * task. The bag group is lent to the hatch while the loading tween plays, and DoneStoreLuggage
 * returns it using the parent, index and position recorded in InitComponent. The stages are
 * chained by callbacks: drive up, open the hatch, load, close it, drive away.
 */
#include "props/rides/zov_airplane_luggage_truck.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "props/rides/zov_airplane.h"

QLLBY_REGISTER_COMPONENT(ZovAirplaneLuggageTruck);

void OriginTransformData::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_itemObject, m_originPos); }

void OriginTransformData::Init() {
    if (platform::Node* item = m_itemObject.Get()) {
        // Overwrites any described m_originPos with the item's actual position, so this must run
        // before a tween moves the bag.
        const platform::Vector3 p = item->localPosition();
        m_originPos = {p.x, p.y};
    }
}

void OriginTransformData::Reset(bool show) {
    platform::Node* item = m_itemObject.Get();
    if (!item) return;
    item->SetLocalPosition({m_originPos.x, m_originPos.y, item->localPosition().z});
    // Rotation goes back to 0 and not to a recorded value, so a bag's rest pose has to be
    // unrotated.
    item->SetLocalRotationZ(0);
    item->SetActive(show);
}

void ZovAirplaneLuggageTruck::Describe(platform::Fields& f) {
    ZovAirportTruck::Describe(f);
    QLLBY_FIELDS(f, m_bagItems, m_luggageGroup);
}

void ZovAirplaneLuggageTruck::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovAirportTruck::InitComponent(sceneStarter, sceneController);
    if (platform::Node* group = m_luggageGroup.Get()) {
        m_luggageOriginParent = group->parent();
        m_luggageOriginSiblingIndex = group->GetSiblingIndex();
        const platform::Vector3 p = group->localPosition();
        m_luggageOriginPos = {p.x, p.y};
    }
    for (OriginTransformData& bag : m_bagItems) bag.Init();
}

void ZovAirplaneLuggageTruck::ResetAllBagItems(bool show) {
    for (OriginTransformData& bag : m_bagItems) bag.Reset(show);
}

void ZovAirplaneLuggageTruck::OnStartTask() {
    DriveUp([this] {
        PlayAtTruck("machine_move");
        if (ZovAirplane* plane = m_airplaneController.Get())
            plane->OpenCarousel(true, [this] { StartStoreLuggage(); }, {});
    });
}

void ZovAirplaneLuggageTruck::StartStoreLuggage() {
    ZovAirplane* plane = m_airplaneController.Get();
    platform::Node* group = m_luggageGroup.Get();
    platform::Node* hatch = plane ? plane->m_carousel.Get() : nullptr;
    // If the group or the hatch is absent the group stays where it is, but the loading tween still
    // plays.
    if (group && hatch) {
        group->SetParent(hatch, true);
        group->SetSiblingIndex(0);
    }
    Play({"tw_luggage"}, [this] {
        // The plane is fetched again because this runs when the tween ends, and the reference may
        // have changed since.
        if (ZovAirplane* p = m_airplaneController.Get()) p->OpenCarousel(false, {}, [this] { DoneStoreLuggage(); });
    });
}

void ZovAirplaneLuggageTruck::DoneStoreLuggage() {
    OnDoneTask();
    // The bags are hidden before the group returns to the truck, so it drives off looking empty;
    // they reappear only once tw_hide has finished.
    ResetAllBagItems(false);
    if (platform::Node* group = m_luggageGroup.Get()) {
        // The parent has to be restored first, since the sibling index and local position set next
        // are relative to it.
        group->SetParent(m_luggageOriginParent.Get(), false);
        group->SetSiblingIndex(m_luggageOriginSiblingIndex);
        group->SetLocalPosition({m_luggageOriginPos.x, m_luggageOriginPos.y, group->localPosition().z});
    }
    PlayAtTruck(m_truckSound);
    Play({"tw_hide"}, [this] {
        ReportDone();
        StopAtTruck(m_truckSound.m_sfxName);
        SetIsBusy(false);
        ResetAllBagItems(true);
    });
}
