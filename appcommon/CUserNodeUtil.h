#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <map>
#include <string>
#include <vector>

namespace cad {
class BlockReference;
class Entity;
} // namespace cad

// User topology nodes: block references the designer places to force cable
// routes through a point, marked with the XData "UserNodeXData" (1001 name,
// 1070 value; 1 marks a node) and numbered in their attribute
// "NODE_NUMBER". A link lists the numbers of the nodes its cable passes,
// separated by ",".
class CUserNodeUtil {
public:
    CUserNodeUtil() = default;
    virtual ~CUserNodeUtil();

    // The entity is open for write; the value is kept as a 16-bit integer.
    static void SetUserNodeXData(cad::Entity* pEnt, int value);
    // Nothing when the entity does not open for write.
    static void SetUserNodeXDataById(cad::ObjectId id, int value);
    // Whether the first value after the application name is a 1070 of 1.
    static bool IsUserNode(const cad::Entity* pEnt);
    // The attribute "NODE_NUMBER"; false when the reference has none.
    static bool GetNodeNumber(const cad::BlockReference* pBlkRef, std::wstring& number);
    // The user nodes of the working drawing's model space, number to
    // insertion point; of two nodes with one number the first in model-space
    // order wins. Marked entities that are no block references, or have no
    // number, are passed over.
    static std::map<std::wstring, cad::Point3d> GetAllUserNodes();
    // The numbers in text order, empty pieces dropped.
    static std::vector<std::wstring> SplitNodeNumbers(const wchar_t* szText);
};
