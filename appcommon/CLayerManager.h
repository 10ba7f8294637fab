#pragma once

#include "appcommon/CLayerInfo.h"

#include <vector>

namespace cad {
class Database;
}

// The layer configuration: which layer (and colour, for a new layer) each
// kind of entity goes to, in the order of the file "LayerConfig.dat" in the
// application folder (GBK text, one "type,layer,colour" line per entry,
// CR LF). Look-ups take the first entry of a type.
//
// Each module that links this library has one manager of its own
// (GetInstance), filled at its first use from the file, or from the four
// defaults when the file is missing, and kept until the module goes.
class CLayerManager {
public:
    CLayerManager() = default;
    virtual ~CLayerManager();

    static CLayerManager* GetInstance();

    // The first entry of the type; without one, the type's own name as the
    // layer and colour 7. With bCreateLayer a missing layer is added to the
    // drawing in the entry's colour; an existing layer is never changed.
    CLayerInfo GetLayerInfo(const wchar_t* szEntityType, bool bCreateLayer, cad::Database* pDb) const;

    // Replaces the entries by the file's lines; false, with no entries,
    // when the file is missing. A line's missing fields are empty (colour
    // 0); a colour that is no number reads 0; fields after the third are
    // ignored.
    bool Load();
    // Writes every entry, replacing the file; a file that cannot be written
    // stays as it was.
    void Save() const;
    // "桥架" 54, then "引线符号", "设备" and "标注" 7, each on the layer of
    // its own name.
    void SetDefaults();

    void Clear();
    void Add(const CLayerInfo& info);
    int GetCount() const;
    // An empty entry for an index out of range.
    CLayerInfo GetAt(int index) const;
    // Replaces the first entry of the record's type; false when there is
    // none (nothing is added).
    bool Update(const CLayerInfo& info);

private:
    std::vector<CLayerInfo> m_layerInfos;
};
