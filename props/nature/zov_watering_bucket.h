/*
 * Declares a watering can variant with a fill state. It reuses the base class's dragging and
 * tilting and replaces the pouring step, the final angle and the save format.
 */
#pragma once
#include <string>

#include "props/nature/zov_watering_can.h"

class ZovDraggable;

struct ZovWateringBucketSaveModel {
    std::string m_baseSaveModel;
    int m_fillWithWater = 0;
    void Describe(platform::Fields& f);
};

// A can that pours only when full: filled at the well, one bucketful waters one seeded soil.
class ZovWateringBucket : public ZovWateringCan {
    QLLBY_COMPONENT(ZovWateringBucket)

public:
    // Hides the base constant of the same name; the base tilt code reaches this value only through
    // the virtual FixAngle.
    static constexpr float kPourAngle = 90;
    static constexpr float kWaterDelay = 0.2f;
    static constexpr const char* kSplashSfx = "water_splash";

    void Describe(platform::Fields& f) override;
    void AfterInitComponent() override;
    void OnStartGame() override;
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;
    void ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) override;

    void Pouring(ZovSoil* soil) override;
    void FixAngle() override { ApplyAngle(kPourAngle); }

    void SetFillWithWater(bool full);
    void SetDraggable(bool draggable);
    // Set and cleared through SetFillWithWater, except on load, which writes the flag directly.
    bool IsFull() const { return m_fillWithWater; }

    platform::Ref<platform::Node> m_anchor;
    platform::Ref<platform::Node> m_waterSign;

private:
    platform::Routine PourOut(platform::Ref<ZovSoil> soil);

    bool m_fillWithWater = false;
    platform::Ref<ZovDraggable> m_draggable;
};
