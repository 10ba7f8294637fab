#pragma once

#include "host/database/Entity.h"

#include <vector>

// Where the tray pieces put what they explode into by themselves: model
// space of the drawing the exploded entity belongs to (the working drawing
// for an entity in none), in order. A piece the drawing does not take is
// deleted, also when model space cannot be opened, so nothing is left
// without an owner.
class ModelSpacePieces {
public:
    static void Post(const std::vector<cad::Entity*>& pieces, const cad::Entity* pExploded);
};
