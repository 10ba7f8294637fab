#pragma once

// What the command tests of the shared library share: a drawing fixture
// that adds lines and reads the pick-first set.

#include "common/drawing/DrawingTestFixture.h"

#include "common/drawing/CLayerUtil.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/entities/Line.h"
#include "host/editor/SelectionSet.h"
#include "host/editor/SelectionSets.h"

#include <algorithm>

class CommandTest : public DrawingTest {
protected:
    cad::ObjectId addLine(const cad::Point3d& a, const cad::Point3d& b, const wchar_t* layerName = L"0") const
    {
        auto* line = new cad::Line(a, b);
        line->setLayer(layerName);
        return add(line);
    }
    // A new layer, switched off when asked.
    void addLayer(const std::wstring& name, bool off = false) const
    {
        CLayerUtil::CreateIfNotExist(name, 7, db());
        cad::ObjectGuard<cad::LayerTableRecord> layer(CLayerUtil::GetLayerId(name, db()), cad::OpenMode::forWrite);
        layer->setIsOff(off);
    }
    // The pick-first set, sorted.
    static cad::ObjectIdArray pickFirst()
    {
        cad::SelectionSet selection;
        cad::ssGetFirst(selection);
        cad::ObjectIdArray ids = selection.ids();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static cad::ObjectIdArray sorted(cad::ObjectIdArray ids)
    {
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static bool isErased(cad::ObjectId id) { return id.isErased(); }
};
