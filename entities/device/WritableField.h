#pragma once

#include "host/database/Entity.h"

// The setters of the cable and label entities change a field only while the
// entity is open for write; geometry setters also ask for a redraw.
template <class T> bool SetWritableField(cad::Entity& entity, T& field, const T& value)
{
    if (entity.assertWriteEnabled() != cad::Status::ok)
        return false;
    field = value;
    return true;
}

template <class T> void SetDrawnField(cad::Entity& entity, T& field, const T& value)
{
    if (SetWritableField(entity, field, value))
        entity.recordGraphicsModified();
}
