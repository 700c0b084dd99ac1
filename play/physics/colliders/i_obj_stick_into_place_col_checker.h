#pragma once

class ZovObject;

// Asked of a place's owner before an object may stick into its places.
class IObjStickIntoPlaceColChecker {
public:
    virtual ~IObjStickIntoPlaceColChecker() = default;
    virtual bool IsValidStickingObj(ZovObject* obj) = 0;
};
