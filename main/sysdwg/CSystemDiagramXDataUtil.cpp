/*
 * Turns the technical values of CATV elements into XData blocks and back. The setters pass their
 * values to WriteCatvBlock, which puts the application name and version in front; the getters and
 * the yes/no tests go through ReadCatvBlock, which checks the object's class and the type code at
 * each position. The code lists tie the two sides together: a setter's value order, its list and
 * the indices in its getter have to change together.
 */
#include "main/sysdwg/CSystemDiagramXDataUtil.h"

#include "appcommon/CAppXDataUtil.h"

#include "host/base/ResBuf.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/Curve.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace {

// Written into each block but not compared on reading, so raising it alone does not make readers
// reject older blocks.
constexpr std::int32_t kCatvXDataVersion = 1;

// The application's block: the name, the version, then the values.
bool WriteCatvBlock(cad::DbObject* pObj, const wchar_t* szApp, std::initializer_list<cad::TypedValue> values)
{
    // The object's class is not checked on writing. A feeder block put on a block reference is
    // stored, yet GetFeeder answers false for it because it asks for a curve.
    if (!pObj)
        return false;
    cad::ResBuf block;
    // The application name has to lead its XData block. A splitter with 2, 1 and 3.5 becomes 1001
    // name, 1071 version, 1071 2, 1071 1, 1040 3.5.
    block.append(cad::TypedValue(1001, szApp));
    block.append(cad::TypedValue(1071, kCatvXDataVersion));
    for (const cad::TypedValue& value : values)
        block.append(value);
    return CAppXDataUtil::ReplaceBlock(pObj, block);
}

// The values after the version, when the object is of the class and its
// block holds at least one value of each expected code in order.
bool ReadCatvBlock(const cad::DbObject* pObj, const cad::RxClass* kind, const wchar_t* szApp,
                   std::initializer_list<int> codes, std::vector<cad::TypedValue>& values)
{
    // isKindOf also accepts derived classes, so asking for Curve covers the concrete curve types.
    if (!pObj || !pObj->isKindOf(kind))
        return false;
    const cad::ResBuf block = pObj->xData(szApp);
    // The name and the version come first; the version is not tested.
    constexpr std::size_t kFirstValue = 2;
    // Keeps the indexing below in range: a splitter block needs 2 + 3 = 5 entries. Further entries
    // at the end are tolerated and ignored.
    if (block.size() < kFirstValue + codes.size())
        return false;
    values.clear();
    std::size_t index = kFirstValue;
    for (const int code : codes) {
        // A mismatch part way leaves the values read so far in the vector, so callers use it only
        // after true.
        if (block[index].code() != code)
            return false;
        values.push_back(block[index++]);
    }
    return true;
}

bool HasCatvBlock(const cad::DbObject* pObj, const cad::RxClass* kind, const wchar_t* szApp,
                  std::initializer_list<int> codes)
{
    // The values are read and dropped, so a yes/no test demands exactly what the matching getter
    // demands.
    std::vector<cad::TypedValue> values;
    return ReadCatvBlock(pObj, kind, szApp, codes, values);
}

// Expected type codes after the version, in stored order: 1000 is text, 1040 a real and 1071 a
// 32-bit integer.
constexpr std::initializer_list<int> kCatvSourceCodes = {1040};
constexpr std::initializer_list<int> kCatvSplitterCodes = {1071, 1071, 1040};
constexpr std::initializer_list<int> kCatvDivBoxCodes = {1071, 1071, 1040, 1040};
constexpr std::initializer_list<int> kCatvFeederCodes = {1000, 1040, 1071, 1040};

} // namespace

CSystemDiagramXDataUtil::~CSystemDiagramXDataUtil() = default;

bool CSystemDiagramXDataUtil::SetSignalSource(cad::DbObject* pObj, double dValue)
{
    return WriteCatvBlock(pObj, SignalSourceApp(), {cad::TypedValue(1040, dValue)});
}

bool CSystemDiagramXDataUtil::GetSignalSource(const cad::DbObject* pObj, double& dValue)
{
    std::vector<cad::TypedValue> values;
    if (!ReadCatvBlock(pObj, cad::BlockReference::desc(), SignalSourceApp(), kCatvSourceCodes, values))
        return false;
    // Reached only after a complete read, so the caller's variable keeps its old value when the
    // answer is false. The other getters work the same way.
    dValue = values[0].asReal();
    return true;
}

bool CSystemDiagramXDataUtil::IsSignalSource(const cad::DbObject* pObj)
{
    return HasCatvBlock(pObj, cad::BlockReference::desc(), SignalSourceApp(), kCatvSourceCodes);
}

bool CSystemDiagramXDataUtil::SetSplitter(cad::DbObject* pObj, int nFirst, int nSecond, double dValue)
{
    return WriteCatvBlock(pObj, SplitterApp(),
                          {cad::TypedValue(1071, nFirst), cad::TypedValue(1071, nSecond), cad::TypedValue(1040, dValue)});
}

bool CSystemDiagramXDataUtil::GetSplitter(const cad::DbObject* pObj, int& nFirst, int& nSecond, double& dValue)
{
    std::vector<cad::TypedValue> values;
    if (!ReadCatvBlock(pObj, cad::BlockReference::desc(), SplitterApp(), kCatvSplitterCodes, values))
        return false;
    // Positions count from the first value after the version, since ReadCatvBlock has already
    // skipped the name and version.
    nFirst = values[0].asInt32();
    nSecond = values[1].asInt32();
    dValue = values[2].asReal();
    return true;
}

bool CSystemDiagramXDataUtil::IsSplitter(const cad::DbObject* pObj)
{
    return HasCatvBlock(pObj, cad::BlockReference::desc(), SplitterApp(), kCatvSplitterCodes);
}

bool CSystemDiagramXDataUtil::SetDivBox(cad::DbObject* pObj, int nFirst, int nSecond, double dFirst, double dSecond)
{
    return WriteCatvBlock(pObj, DivBoxApp(),
                          {cad::TypedValue(1071, nFirst), cad::TypedValue(1071, nSecond), cad::TypedValue(1040, dFirst),
                           cad::TypedValue(1040, dSecond)});
}

bool CSystemDiagramXDataUtil::GetDivBox(const cad::DbObject* pObj, int& nFirst, int& nSecond, double& dFirst,
                                        double& dSecond)
{
    std::vector<cad::TypedValue> values;
    if (!ReadCatvBlock(pObj, cad::BlockReference::desc(), DivBoxApp(), kCatvDivBoxCodes, values))
        return false;
    nFirst = values[0].asInt32();
    nSecond = values[1].asInt32();
    // The two integers are stored before the two reals, so the reals start at position 2.
    dFirst = values[2].asReal();
    dSecond = values[3].asReal();
    return true;
}

bool CSystemDiagramXDataUtil::IsDivBox(const cad::DbObject* pObj)
{
    return HasCatvBlock(pObj, cad::BlockReference::desc(), DivBoxApp(), kCatvDivBoxCodes);
}

bool CSystemDiagramXDataUtil::SetFeeder(cad::DbObject* pObj, const std::wstring& strText, double dFirst, int nValue,
                                        double dSecond)
{
    return WriteCatvBlock(pObj, FeederApp(),
                          {cad::TypedValue(1000, strText), cad::TypedValue(1040, dFirst), cad::TypedValue(1071, nValue),
                           cad::TypedValue(1040, dSecond)});
}

bool CSystemDiagramXDataUtil::SetFeeder(const cad::ObjectId& id, const std::wstring& strText, double dFirst, int nValue,
                                        double dSecond)
{
    cad::ObjectGuard<cad::DbObject> object(id, cad::OpenMode::forWrite);
    // The pointer overload runs only when the entity has opened; its own result then decides the
    // answer.
    return object && SetFeeder(object.object(), strText, dFirst, nValue, dSecond);
}

bool CSystemDiagramXDataUtil::GetFeeder(const cad::DbObject* pObj, std::wstring& strText, double& dFirst, int& nValue,
                                        double& dSecond)
{
    std::vector<cad::TypedValue> values;
    if (!ReadCatvBlock(pObj, cad::Curve::desc(), FeederApp(), kCatvFeederCodes, values))
        return false;
    // Unlike the block elements, a feeder mixes its types: the integer sits between the two reals,
    // at position 2.
    strText = values[0].asText();
    dFirst = values[1].asReal();
    nValue = values[2].asInt32();
    dSecond = values[3].asReal();
    return true;
}

bool CSystemDiagramXDataUtil::IsFeeder(const cad::DbObject* pObj)
{
    return HasCatvBlock(pObj, cad::Curve::desc(), FeederApp(), kCatvFeederCodes);
}

bool CSystemDiagramXDataUtil::SetLabel(const cad::ObjectId& id)
{
    cad::ObjectGuard<cad::DbObject> object(id, cad::OpenMode::forWrite);
    // With no values the block is just the name and version, and its presence is the mark.
    return object && WriteCatvBlock(object.object(), LabelApp(), {});
}

bool CSystemDiagramXDataUtil::HasLabel(const cad::DbObject* pObj)
{
    // Neither class nor content is tested here: one entry under the application is enough, so the
    // mark works on entities of different kinds.
    return pObj && pObj->xData(LabelApp()).size() > 0;
}
