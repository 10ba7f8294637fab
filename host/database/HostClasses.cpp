// Registers every runtime class of the host when the library loads, so that
// classes can be found by name and by drawing-file name before first use.
#include "host/database/AbstractViewTableRecord.h"
#include "host/database/BlockTable.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Curve.h"
#include "host/database/Dictionary.h"
#include "host/database/DimStyleTable.h"
#include "host/database/DimStyleTableRecord.h"
#include "host/database/Group.h"
#include "host/database/LayerTable.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/Layout.h"
#include "host/database/LinetypeTable.h"
#include "host/database/LinetypeTableRecord.h"
#include "host/database/ProxyEntity.h"
#include "host/database/ProxyObject.h"
#include "host/database/ProxyConverter.h"
#include "host/database/RegAppTable.h"
#include "host/database/RegAppTableRecord.h"
#include "host/database/TextStyleTable.h"
#include "host/database/TextStyleTableRecord.h"
#include "host/database/UcsTable.h"
#include "host/database/UcsTableRecord.h"
#include "host/database/ViewTable.h"
#include "host/database/ViewTableRecord.h"
#include "host/database/ViewportTable.h"
#include "host/database/ViewportTableRecord.h"
#include "host/database/Xrecord.h"

namespace cad {

namespace {

// The constructor does the whole job: it walks a list of the classes' static desc functions and
// calls each one. The struct holds no data and exists only so that creating an object of it runs
// this code.
struct RegisterHostClasses {
    RegisterHostClasses()
    {
        // The returned descriptors are dropped, since the calls matter for their effect alone.
        // Bases stand ahead of the classes built on them, as with SymbolTable before LayerTable
        // and PlotSettings before Layout. A new host class has to be added to this list by hand to
        // be registered at load.
        for (auto desc : {&RxObject::desc, &GiDrawable::desc, &DbObject::desc, &Entity::desc, &Curve::desc,
                          &SymbolTable::desc, &SymbolTableRecord::desc, &AbstractViewTableRecord::desc,
                          &BlockTable::desc, &BlockTableRecord::desc, &LayerTable::desc, &LayerTableRecord::desc,
                          &LinetypeTable::desc, &LinetypeTableRecord::desc, &TextStyleTable::desc,
                          &TextStyleTableRecord::desc, &DimStyleTable::desc, &DimStyleTableRecord::desc,
                          &ViewTable::desc, &ViewTableRecord::desc, &ViewportTable::desc,
                          &ViewportTableRecord::desc, &RegAppTable::desc, &RegAppTableRecord::desc,
                          &UcsTable::desc, &UcsTableRecord::desc, &Dictionary::desc, &Xrecord::desc,
                          &Group::desc, &PlotSettings::desc, &Layout::desc, &ProxyObject::desc,
                          &ProxyEntity::desc})
            desc();
    }
};

// Dynamic initialisation of this constant runs the constructor at load; nothing needs to refer to
// it by name. C++ leaves the order between source files open, so initialisers elsewhere cannot
// count on the classes being registered yet.
const RegisterHostClasses registerHostClasses;

} // namespace

} // namespace cad
