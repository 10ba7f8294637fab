/*
 * Keeps two integers, the information scale and the label scale, in a drawing's named-object
 * dictionary and converts lengths with the first. SetScale opens or makes the sub-dictionary and
 * puts a new Xrecord in it. GetScale follows the same path for reading and checks the values
 * before it hands them out. The conversions read the working database again on each call, so a
 * changed scale takes effect at once.
 */
#include "common/drawing/CDwgScaleUtil.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDocumentUtil.h"

#include "host/database/Dictionary.h"
#include "host/database/ObjectGuard.h"
#include "host/database/Xrecord.h"

namespace {

// These names are the keys under which drawings store the scale; with other names, scales already
// saved would no longer be found.
const wchar_t* const kScaleDictionary = L"DWG_SCALE";
const wchar_t* const kScaleRecord = L"DwgScale";
// Both values carry this code, so only their order tells them apart: information scale first,
// label scale second.
constexpr int kScaleCode = 90;

// The named-object dictionary, or null after telling the user why.
cad::Dictionary* OpenNamedObjects(cad::Database* db, cad::OpenMode mode)
{
    cad::Dictionary* nod = nullptr;
    if (!db || db->getNamedObjectsDictionary(nod, mode) != cad::Status::ok) {
        CRefusalUtil::Print(L"\n获得图形数据库的命名对象字典失败, 可能是没有锁定文档.",
                            L"the drawing scale was not read or written: the drawing's dictionary could not be opened");
        return nullptr;
    }
    return nod;
}

// The scale dictionary open for write, made when it is missing; null when
// it exists but cannot be opened as a dictionary.
cad::Dictionary* OpenOrCreateScaleDictionary(cad::Dictionary& nod)
{
    cad::Dictionary* dict = nullptr;
    if (!nod.has(kScaleDictionary)) {
        dict = new cad::Dictionary();
        // Once set, the dictionary belongs to the drawing and is returned open; if that fails it
        // is still owned here and must be deleted.
        if (nod.setAt(kScaleDictionary, dict) != cad::Status::ok) {
            delete dict;
            return nullptr;
        }
        return dict;
    }
    nod.getAt(kScaleDictionary, dict, cad::OpenMode::forWrite);
    return dict;
}

} // namespace

CDwgScaleUtil::~CDwgScaleUtil() = default;

void CDwgScaleUtil::SetScale(int nInfoScale, int nLabelScale, cad::Database* pDb)
{
    cad::Dictionary* nod = OpenNamedObjects(pDb, cad::OpenMode::forWrite);
    if (!nod)
        return;
    cad::Dictionary* dict = OpenOrCreateScaleDictionary(*nod);
    nod->close();
    if (!dict)
        return;
    auto* record = new cad::Xrecord();
    record->setFromRbChain(cad::ResBuf{cad::TypedValue(kScaleCode, nInfoScale), cad::TypedValue(kScaleCode, nLabelScale)});
    if (dict->setAt(kScaleRecord, record) == cad::Status::ok)
        record->close();
    else
        delete record;
    dict->close();
}

bool CDwgScaleUtil::GetScale(int& nInfoScale, int& nLabelScale, cad::Database* pDb)
{
    cad::Dictionary* nod = OpenNamedObjects(pDb, cad::OpenMode::forRead);
    if (!nod)
        return false;
    const cad::ObjectId dictId = nod->getAt(kScaleDictionary);
    // Each level is closed before the next is opened, with only the id carried over. A missing
    // entry ends as a null guard and so as false.
    nod->close();
    cad::ObjectGuard<cad::Dictionary> dict(dictId, cad::OpenMode::forRead);
    if (!dict)
        return false;
    const cad::ObjectId recordId = dict->getAt(kScaleRecord);
    dict.close();
    cad::ObjectGuard<cad::Xrecord> record(recordId, cad::OpenMode::forRead);
    if (!record)
        return false;
    const cad::ResBuf chain = record->rbChain();
    // Both values are checked before either is assigned, so a damaged record cannot change just
    // one of them.
    if (chain.size() < 2 || !chain[0].isInteger() || !chain[1].isInteger())
        return false;
    nInfoScale = chain[0].asInt32();
    nLabelScale = chain[1].asInt32();
    return true;
}

bool CDwgScaleUtil::GetCurDwgInfoScale(int& nInfoScale)
{
    int label = 0;
    return GetScale(nInfoScale, label, cad::workingDatabase());
}

bool CDwgScaleUtil::GetCurDwgLabelScale(int& nLabelScale)
{
    int info = 0;
    return GetScale(info, nLabelScale, cad::workingDatabase());
}

void CDwgScaleUtil::RefuseWithoutScale(const std::wstring& text)
{
    CRefusalUtil::Print(text, L"nothing was done: the drawing has no drawing scale (SetDwgScale)");
    CDocumentUtil::SendCommandToCAD(L"SetDwgScale");
}

double CDwgScaleUtil::MMToM(double dLength)
{
    int scale = 1;
    // A failed read leaves the 1 in place. At 1:500, 20 units give 500 * 20 / 1000 = 10 m.
    GetCurDwgInfoScale(scale);
    return scale * dLength / 1000.0;
}

double CDwgScaleUtil::MToMM(double dLength)
{
    int scale = 1;
    // The test for 0 protects the division below. At 1:500, 10 m give 10 * 1000 / 500 = 20 units.
    if (!GetCurDwgInfoScale(scale) || scale == 0)
        scale = 1;
    return dLength * 1000.0 / scale;
}
