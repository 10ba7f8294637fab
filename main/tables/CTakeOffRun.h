#pragma once

#include "main/tables/CMaterialItemIndex.h"
#include "main/tables/CQuantityRegion.h"

#include "host/base/ObjectId.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CMaterialItem;
class CStationModel;
class CWiringSpatialIndex;

namespace cad {
class Polyline;
}

// One take-off over a region of the working drawing: model space listed
// once, its ids sorted by the classes the passes read (so a pass opens
// only its own entities), the drawing's information scale, and one index
// over the item list that every pass adds to (equal items summed into the
// first row, case ignored). The station model and the wiring index are
// read from that one listing when a pass first asks for them; the
// catalogue's form of the metre, which every length row is written in, when
// the first row in metres comes.
class CTakeOffRun {
public:
    // The classes of a kind and of those derived from them; an id may be of
    // several kinds.
    enum class Kind {
        blockReference,   // block references
        device,           // device entities
        trayOrFitting,    // trays and tray fittings, in one list
        cablePath,        // conduits
        leadSymbol,       // lead symbols
        cabinet,          // cabinets
        room,             // rooms
        attachedQuantity, // block references, device rectangles and polylines
        label,            // cable labels
    };

    // The region stays open for read by the caller while the run lives; so
    // do the items.
    CTakeOffRun(const cad::Polyline* pRegion, std::vector<CMaterialItem>& items);
    virtual ~CTakeOffRun();
    CTakeOffRun(const CTakeOffRun&) = delete;
    CTakeOffRun& operator=(const CTakeOffRun&) = delete;

    const CQuantityRegion& Region() const { return m_region; }
    // In model-space order.
    const cad::ObjectIdArray& Ids(Kind kind) const { return m_ids[static_cast<std::size_t>(kind)]; }
    // Millimetres per drawing unit: the drawing's information scale, 1
    // without one.
    double InfoScale() const { return m_dInfoScale; }
    void Add(CMaterialItem item);
    // Every device of the listed entities.
    const CStationModel& Model() const;
    // The wiring of the listed entities, indexed in plan.
    const CWiringSpatialIndex& Wiring() const;

private:
    static constexpr std::size_t kKinds = static_cast<std::size_t>(Kind::label) + 1;

    CQuantityRegion m_region;
    cad::ObjectIdArray m_modelSpace;
    std::array<cad::ObjectIdArray, kKinds> m_ids;
    double m_dInfoScale;
    CMaterialItemIndex m_index;
    mutable std::unique_ptr<CStationModel> m_pModel;
    mutable std::unique_ptr<CWiringSpatialIndex> m_pWiring;
    std::optional<std::wstring> m_metreForm;
};
