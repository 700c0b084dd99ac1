#pragma once
#include <string>

#include "platform/data/fields.h"
#include "platform/resources/resources.h"

// Test settings for the AdMob consent request, authored as a resource:
// {"m_testOn": false, "m_testDeviceID": ""}. With the test on, consent is asked for the test
// device in a test geography (honoured in debug builds only).
class AdmobTestConfig : public platform::Asset {
public:
    std::string_view TypeName() const override { return "AdmobTestConfig"; }

    void Describe(platform::Fields& f) {
        f.Field("m_testOn", m_testOn);
        f.Field("m_testDeviceID", m_testDeviceID);
    }

    bool m_testOn = false;
    std::string m_testDeviceID;
};
