#pragma once

// Finishes at once every object whose destruction is under way.
class IProgressingTrasher {
public:
    virtual ~IProgressingTrasher() = default;
    virtual void TrashAllProgressing() = 0;
};
