#pragma once

#include "appcommon/projectdb/CDeviceCableRelation.h"

#include <vector>

class CSqliteDataReader;
class CSqliteDatabase;

// Table DeviceCableRelation: which cables, and how many, a library device
// brings towards each destination device type. The forms that take a
// database run on the caller's open connection inside its transaction; the
// others open their own.
class CDeviceCableRelationDBUtil {
public:
    CDeviceCableRelationDBUtil() = default;
    virtual ~CDeviceCableRelationDBUtil();

    // Clears the vector first; true when there is a relation.
    static bool GetRelationsOfDevice(int deviceId, std::vector<CDeviceCableRelation>& relations);
    // Appends to what the vector holds; true when a row was read.
    static bool GetRelations(int deviceId, int destDeviceTypeId, std::vector<CDeviceCableRelation>& relations);
    static bool HasRelation(int deviceId, int destDeviceTypeId);
    // The new id; the record keeps its own.
    static int InsertRelation(CDeviceCableRelation& relation);
    static void ReadRelation(CDeviceCableRelation& relation, const CSqliteDataReader& reader);
    static bool UpdateRelation(const CDeviceCableRelation& relation);
    // True when a row went.
    static bool DeleteRelationsOfDevice(int deviceId);
    static bool DeleteRelationsOfDevice(int deviceId, CSqliteDatabase* pDatabase);
    static bool DeleteRelationsOfCable(int cableId, CSqliteDatabase* pDatabase);
};
