#pragma once

#include "host/base/Handle.h"
#include "host/base/ObjectId.h"

#include <cstdint>
#include <string>

class CDevice;

// Where a device is held in the drawing: the handle of the entity that keeps
// it and its place in that entity's device list, written "1A2F-3". Handles
// compare ignoring case.
class CDeviceIdentity {
public:
    CDeviceIdentity() = default;
    CDeviceIdentity(const std::wstring& entityHandle, int roomDeviceSequence);
    // Keeps the defaults when the text does not parse.
    explicit CDeviceIdentity(const std::wstring& identityText);

    // Exactly two pieces between hyphens ("-3", "1A2F-" and "1A2F-3-4" are
    // refused, leaving the identity unchanged).
    bool Parse(const std::wstring& identityText);
    std::wstring ToString() const;

    const std::wstring& GetEntityHandle() const { return m_strEntityHandle; }
    void SetEntityHandle(const std::wstring& entityHandle) { m_strEntityHandle = entityHandle; }
    int GetRoomDeviceSequence() const { return m_nRoomDeviceSequence; }
    void SetRoomDeviceSequence(int sequence) { m_nRoomDeviceSequence = sequence; }
    bool IsEmpty() const { return m_strEntityHandle.empty(); }

    bool operator==(const CDeviceIdentity& other) const;
    bool operator!=(const CDeviceIdentity& other) const { return !(*this == other); }
    // By handle, then by sequence.
    bool operator<(const CDeviceIdentity& other) const;

    // The handle and the entity in the host's working drawing; the null id
    // (0) when it holds no such object.
    cad::Handle GetAcDbHandle() const;
    cad::ObjectId GetObjectId() const;
    std::int64_t GetOldId() const;

    // The device as its holder in the working drawing keeps it: whether it
    // is there (an erased holder holds nothing), and the record, a new one
    // when it is not.
    bool Exists() const;
    CDevice GetDevice() const;

private:
    std::wstring m_strEntityHandle;
    int m_nRoomDeviceSequence = 0;
};
