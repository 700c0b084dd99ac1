#pragma once

class ZovObject;

// The trash list a slot sends objects it takes off to, so they go home.
class IObjectTrashList {
public:
    virtual ~IObjectTrashList() = default;
    virtual void AddTrashedObject(ZovObject* object) = 0;
    virtual void RemoveTrashedObject(ZovObject* object) = 0;
};
