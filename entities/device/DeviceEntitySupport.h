#pragma once

#include "entities/device/CountedItems.h"

#include "host/base/ObjectId.h"
#include "host/database/Entity.h"
#include "host/filer/DwgFiler.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Point3d.h"
#include "host/geometry/Vector2d.h"
#include "host/geometry/Vector3d.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OstrelDeviceCollection;

namespace cad {
class GiWorldDraw;
class Polyline;
class Text;
} // namespace cad

// What the device entities share: their setters, their labels, the plan
// transforms of their outlines and the lists they file.
namespace DeviceEntitySupport {

// Changes the field only while the entity is open for write, and asks for
// a redraw.
template <class T> void SetField(cad::Entity& entity, T& field, const T& value)
{
    if (entity.assertWriteEnabled() != cad::Status::ok)
        return;
    field = value;
    entity.recordGraphicsModified();
}

inline std::wstring TextOf(const wchar_t* szText) { return szText ? szText : L""; }

// Labels: measured with the host's text metrics (a null style means the
// working drawing's current one), drawn as unformatted text (control codes
// shown as they are) or made single-line texts for an explode.
//
// The advance box: width in x, height in y.
cad::Vector2d GetTextSize(const std::wstring& strText, double dHeight, double dWidthFactor,
                          const cad::ObjectId& textStyleId);
// Along the direction, in the plane of the world Z axis.
void DrawRawText(cad::GiWorldDraw* pWd, const cad::Point3d& ptPosition, const cad::Vector3d& direction,
                 const std::wstring& strText, double dHeight, double dWidthFactor, const cad::ObjectId& textStyleId);
// A horizontal text outside any database, the caller's.
cad::Text* NewText(const cad::Point3d& ptPosition, const std::wstring& strText, double dHeight, double dWidthFactor,
                   const cad::ObjectId& textStyleId);
// Rooms and cabinets: where their name starts, centred in x on the middle
// of the outline's extents with its base line at the middle height, in the
// holder's label size and style; false for an outline without extents.
bool GetNamePosition(const OstrelDeviceCollection& holder, const cad::Polyline& outline, const std::wstring& strName,
                     cad::Point3d& ptPosition);
// Their explode: the outline and the name there, both taking the holder's
// properties.
void ExplodeOutlineAndName(const OstrelDeviceCollection& holder, std::unique_ptr<cad::Polyline> outline,
                           const std::wstring& strName, cad::EntityArray& entitySet);
// The label lines rooms and cabinets list after their devices.
void ListRoomInfo(const std::wstring& strName, double dTextHeight, const cad::ObjectId& textStyleId,
                  double dWidthFactor);

// The transform of an outline that keeps to its plane: no scaling or
// moving in z.
cad::Matrix3d GetPlanTransform(const cad::Matrix3d& xform);

// Lists are filed as a 32-bit count, then the items.
template <class T> void WriteCount(cad::DwgFiler* pFiler, const std::vector<T>& items)
{
    pFiler->writeInt32(static_cast<std::int32_t>(items.size()));
}

// Empties the list, then appends what readItem gives, once per item, as
// long as the filer can give it (ReadCountedItems).
template <class T, class ReadItem> void ReadList(cad::DwgFiler* pFiler, std::vector<T>& items, ReadItem readItem)
{
    ReadCountedItems(pFiler, items, [&](T& item) { item = readItem(); });
}

} // namespace DeviceEntitySupport
