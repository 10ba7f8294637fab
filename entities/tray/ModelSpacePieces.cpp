/*
 * Posts the pieces to the exploded entity's drawing and deletes them all when the post returns
 * nothing.
 */
#include "entities/tray/ModelSpacePieces.h"

#include "common/drawing/CDwgDatabaseUtil.h"

void ModelSpacePieces::Post(const std::vector<cad::Entity*>& pieces, const cad::Entity* pExploded)
{
    if (CDwgDatabaseUtil::PostToModelSpace(pieces, nullptr, pExploded->database()).empty()) {
        for (cad::Entity* piece : pieces)
            delete piece;
    }
}
