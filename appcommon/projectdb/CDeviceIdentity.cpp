/*
 * Converts an identity between its text form and its two fields, compares identities, and resolves
 * them to objects in the drawing. Parsing and comparing work on the stored handle and sequence
 * alone, so identities can be sorted or used as keys without opening anything. Exists and
 * GetDevice open the holding entity anew on each call, so their answers follow the drawing's
 * present state.
 */
#include "appcommon/projectdb/CDeviceIdentity.h"

#include "appcommon/CDeviceHolder.h"
#include "appcommon/projectdb/CDevice.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "host/platform/TextCase.h"

#include <vector>

CDeviceIdentity::CDeviceIdentity(const std::wstring& entityHandle, int roomDeviceSequence)
    : m_strEntityHandle(entityHandle), m_nRoomDeviceSequence(roomDeviceSequence)
{
}

CDeviceIdentity::CDeviceIdentity(const std::wstring& identityText)
{
    Parse(identityText);
}

bool CDeviceIdentity::Parse(const std::wstring& identityText)
{
    std::vector<std::wstring> pieces;
    CStringUtil::Split(identityText, L"-", pieces, false);
    if (pieces.size() != 2)
        return false;
    m_strEntityHandle = pieces[0];
    m_nRoomDeviceSequence = CConvertUtil::ToLong(pieces[1]);
    return true;
}

std::wstring CDeviceIdentity::ToString() const
{
    // A default identity gives "-0", which Parse refuses, so an empty identity does not survive a
    // round trip through text.
    return m_strEntityHandle + L"-" + std::to_wstring(m_nRoomDeviceSequence);
}

bool CDeviceIdentity::operator==(const CDeviceIdentity& other) const
{
    return m_nRoomDeviceSequence == other.m_nRoomDeviceSequence &&
           cad::equalsNoCase(m_strEntityHandle, other.m_strEntityHandle);
}

bool CDeviceIdentity::operator<(const CDeviceIdentity& other) const
{
    // Folding keeps this order in step with operator==: neither of "1a2f-3" and "1A2F-3" is less
    // than the other, so a sorted container holds them as one key.
    const std::wstring handle = cad::foldCase(m_strEntityHandle);
    const std::wstring otherHandle = cad::foldCase(other.m_strEntityHandle);
    // Handles are ordered as text, not as numbers: "10" comes before "9".
    if (handle != otherHandle)
        return handle < otherHandle;
    return m_nRoomDeviceSequence < other.m_nRoomDeviceSequence;
}

cad::Handle CDeviceIdentity::GetAcDbHandle() const
{
    return cad::Handle(m_strEntityHandle);
}

cad::ObjectId CDeviceIdentity::GetObjectId() const
{
    return CDwgDatabaseUtil::HandleToObjectId(GetAcDbHandle(), nullptr);
}

std::int64_t CDeviceIdentity::GetOldId() const
{
    return CDwgDatabaseUtil::HandleToOldId(m_strEntityHandle.c_str(), nullptr);
}

bool CDeviceIdentity::Exists() const
{
    const CDeviceHolder holder(*this, cad::OpenMode::forRead);
    return holder.FindDevice(m_nRoomDeviceSequence) != nullptr;
}

CDevice CDeviceIdentity::GetDevice() const
{
    const CDeviceHolder holder(*this, cad::OpenMode::forRead);
    const CDevice* pDevice = holder.FindDevice(m_nRoomDeviceSequence);
    // The record is copied while the holder is still alive, so the caller never gets a pointer
    // into it.
    return pDevice ? *pDevice : CDevice();
}
