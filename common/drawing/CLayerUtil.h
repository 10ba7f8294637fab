#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/ObjectId.h"

#include <set>
#include <string>
#include <vector>

namespace cad {
class ComboBox;
class Database;
} // namespace cad

// The drawing's layer table: look-ups, creating layers with a colour,
// switching them on and off, recolouring, deleting, lists, and the layers of
// entities the user picks. Operations without a database work on the
// working database; a null database finds nothing and changes nothing.
class VRELCOMMONLIB_API CLayerUtil {
public:
    CLayerUtil() = default;
    virtual ~CLayerUtil();

    static bool Exist(const std::wstring& strLayerName, cad::Database* pDb);
    // The null id when the drawing has no such layer.
    static cad::ObjectId GetLayerId(const std::wstring& strLayerName, cad::Database* pDb);
    // Creates the layer with the colour index when it is missing; an existing
    // layer keeps its colour and everything else.
    static void Add(const std::wstring& strLayerName, int nColorIndex, cad::Database* pDb);
    static void CreateIfNotExist(const std::wstring& strLayerName, int nColorIndex, cad::Database* pDb);
    // Whether the layer was found, opened for write and erased.
    static bool Delete(const std::wstring& strLayerName);
    // Whether the layer was found, opened for write and recoloured.
    static bool Edit(const std::wstring& strLayerName, int nColorIndex);
    // A missing layer is ignored.
    static void SetOn(const std::wstring& strLayerName, bool bOn);
    static void SetOn(const std::set<std::wstring>& layerNames, bool bOn);
    static void SetIsPlottable(const std::wstring& strLayerName, bool bPlottable);
    // Append in layer-table order; the lists are not cleared first.
    static void GetLayerList(cad::ObjectIdArray& layerIds, cad::Database* pDb);
    static void GetLayerList(std::vector<std::wstring>& layerNames, cad::Database* pDb);
    // The layers that are neither off nor frozen, in table order.
    static cad::ObjectIdArray GetVisibleLayers();
    // The layer of one entity the user picks; false (name unchanged) on cancel.
    static bool GetLayerBySelectEnt(std::wstring& strLayerName);
    // The layers of the entities the user selects, each once ignoring case,
    // in order of first appearance; false when nothing is selected.
    static bool GetLayersBySelectEnts(std::vector<std::wstring>& layerNames);
    // The working database's layer names replace the box's content.
    static void FillList(cad::ComboBox& comboBox);
    // Model space flattened onto layer "0": entities coloured by layer take
    // their layer's colour first; then every other layer is erased (those
    // the host keeps stay).
    static void PurgeLayers(cad::Database* pDb);
};
