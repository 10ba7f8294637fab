#pragma once

#include "host/CadApi.h"

namespace cad {

// What kind of value a DXF group code carries.
enum class DxfValueType {
    text,     // strings, names, subclass markers
    point,    // 10-18, 110-112, 210, 1010-1013: a whole 3D point
    real,     // doubles
    int16,
    int32,
    int64,
    boolean,  // 290-299
    binary,   // 310-319, 1004: chunks of bytes
    handle,   // 5, 105, 320-329 (as text in files), 1005
    objectId, // 330-369, 390-399, 480-481: references to objects
    invalid,
};

CAD_API DxfValueType dxfValueType(int code);

// Well-known codes.
namespace dxf {
constexpr int kStart = 0;
constexpr int kText = 1;
constexpr int kName = 2;
constexpr int kHandle = 5;
constexpr int kLinetype = 6;
constexpr int kLayer = 8;
constexpr int kXCoord = 10;
constexpr int kReal = 40;
constexpr int kAngle = 50;
constexpr int kColor = 62;
constexpr int kInt16 = 70;
constexpr int kInt32 = 90;
constexpr int kSubclass = 100;
constexpr int kControlString = 102;
constexpr int kNormalX = 210;
constexpr int kSoftPointerId = 330;
constexpr int kHardPointerId = 340;
constexpr int kSoftOwnershipId = 350;
constexpr int kHardOwnershipId = 360;
constexpr int kLineWeight = 370;
constexpr int kXdAsciiString = 1000;
constexpr int kRegAppName = 1001;
constexpr int kXdControlString = 1002;
constexpr int kXdLayerName = 1003;
constexpr int kXdBinaryChunk = 1004;
constexpr int kXdHandle = 1005;
constexpr int kXdXCoord = 1010;
constexpr int kXdWorldXCoord = 1011;
constexpr int kXdWorldXDisp = 1012;
constexpr int kXdWorldXDir = 1013;
constexpr int kXdReal = 1040;
constexpr int kXdDist = 1041;
constexpr int kXdScale = 1042;
constexpr int kXdInteger16 = 1070;
constexpr int kXdInteger32 = 1071;
} // namespace dxf

} // namespace cad
