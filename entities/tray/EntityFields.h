#pragma once

#include "host/database/Entity.h"

// The accessor rules the tray pieces share: a setter changes its field only
// while the entity is open for write, and a setter of something drawn also
// asks the views to draw the entity again; a getter that checks read access
// answers the type's empty value when the entity is not open for read.
class EntityFields {
public:
    template <class T> static void Set(cad::Entity* pEnt, T& field, const T& value)
    {
        if (pEnt->assertWriteEnabled() == cad::Status::ok)
            field = value;
    }

    template <class T> static void SetDrawn(cad::Entity* pEnt, T& field, const T& value)
    {
        if (pEnt->assertWriteEnabled() != cad::Status::ok)
            return;
        field = value;
        pEnt->recordGraphicsModified();
    }

    template <class T> static T Get(const cad::Entity* pEnt, const T& field)
    {
        return pEnt->assertReadEnabled() == cad::Status::ok ? field : T();
    }
};
