/*
 * Declares a soil bed with a digging stage in front of planting. Digging code calls SetDug to say
 * whether work is going on and DugProgress to add time; the bed decides by itself when it is dug.
 * The pest spawner belongs to the linked plant and is just referenced here.
 */
#pragma once
#include <string>

#include "props/nature/zov_soil.h"

class ZovPestSpawner;

struct ZovAdvanceSoilSaveModel {
    // JSON text of the plain soil record, nested as a string.
    std::string m_baseSoil;
    int m_isDug = 0;
    void Describe(platform::Fields& f);
};

// A bed that must be dug before it takes seeds; it drives the pests that come to its plant.
class ZovAdvanceSoil : public ZovSoil {
    QLLBY_COMPONENT(ZovAdvanceSoil)

public:
    static constexpr float kDigTime = 1.3f;
    static constexpr float kRefillRate = 0.2f;
    static constexpr const char* kDugTween = "tw_dug";
    static constexpr const char* kUndugTween = "tw_undug";

    void Describe(platform::Fields& f) override;
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;
    void ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) override;

    bool CanBePlanted() const override { return m_dug && !CurrentTree(); }
    void AdditionalInitCheck() override;
    void UpdateComponent(float dt) override;
    void OnTreeDestroyed(ZovPlant* plant) override;

    bool Dug() const { return m_dug; }
    // Despite its name this sets the in-progress flag, not m_dug; while it is true,
    // UpdateComponent does not drain the count.
    void SetDug(bool digging) { m_isDugProgress = digging; }
    void DugProgress(float dt);
    float DugCtr() const { return m_dugCtr; }
    bool IsDugProgress() const { return m_isDugProgress; }
    ZovPestSpawner* PestSpawner() const { return m_pestSpawner.Get(); }

    platform::Ref<platform::Node> m_pestParent;

protected:
    void OnPlantLinked() override;

private:
    void UpdateDigTween();

    bool m_dug = false;
    // Digging time gathered so far, compared with kDigTime.
    float m_dugCtr = 0;
    bool m_isDugProgress = false;
    platform::Ref<ZovPestSpawner> m_pestSpawner;
    platform::Ref<ZovPlant> m_pestPlant;
    // Needed to unsubscribe from m_pestPlant's destroy event; 0 once that is done.
    uint64_t m_startDestroyToken = 0;
};
