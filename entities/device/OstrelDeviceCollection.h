#pragma once

#include "entities/OstrelWeakCurrentDBExport.h"

#include "appcommon/projectdb/CDevice.h"
#include "host/base/ObjectId.h"
#include "host/base/RxClass.h"
#include "host/database/Entity.h"

#include <cstdint>
#include <vector>

// The entities that hold placed devices: block devices, equipment rooms and
// cabinets. A device lives in the drawing only inside its holder, found by
// its identity: the holder's handle and the device's RoomDeviceSequence,
// the first held device with that sequence being the one meant. The holder
// also keeps the height, width factor and style of the labels its derived
// classes draw (a null style: the drawing's current one).
//
// The static operations open the holder by id with a typed open, so any
// device holder is accepted and every other entity refused; they answer a
// failed open with false (or do nothing) and print nothing.
class OSTRELWEAKCURRENTDB_API OstrelDeviceCollection : public cad::Entity {
    CAD_RX_DECLARE_MEMBERS(OstrelDeviceCollection)
public:
    static constexpr std::uint16_t kCurrentVersion = 3;
    static constexpr double kDefaultTextHeight = 3.5;

    OstrelDeviceCollection();
    ~OstrelDeviceCollection() override;

    static void rxInit();
    static void rxInit(cad::AppNameChangeFuncPtr appNameChange);

    // Copies of the held devices, each naming this entity's present handle.
    virtual void GetDevices(std::vector<CDevice>& devices) const;
    static bool GetDevices(const cad::ObjectId& id, std::vector<CDevice>& devices);
    void SetDevices(const std::vector<CDevice>& devices);
    // Replaces every held device of the device's sequence; an empty holder
    // takes the device. False when it was not stored: the holder holds
    // devices and none of that sequence.
    bool SetDevices(const CDevice& device);
    static bool SetDevices(const cad::ObjectId& id, const std::vector<CDevice>& devices);
    // Stores the device in the holder its identity names (in the working
    // drawing); false when that does not open or the device was not stored.
    static bool SetDevice(const CDevice& device);

    // The first of GetDevices; a new record for a holder without devices.
    CDevice GetFirstDevice() const;
    static bool GetFirstDevice(const cad::ObjectId& id, CDevice& device);
    // The held record as stored (its handle the one it was read or stored with).
    bool GetDeviceByIdentity(int nRoomDeviceSequence, CDevice& device) const;
    // The same without a copy: valid while the holder stays open and
    // unchanged; null when none.
    const CDevice* FindDevice(int nRoomDeviceSequence) const;
    static bool GetDeviceByIdentity(const CDeviceIdentity& identity, CDevice& device);
    bool HasRoomDeviceSequence(int nRoomDeviceSequence) const;
    static bool IsDeviceInEnt(const CDeviceIdentity& identity);

    void SetTextHeight(double dHeight);
    double GetTextHeight() const;
    void SetWidthFactor(double dWidthFactor);
    double GetWidthFactor() const;
    void SetTextStyleId(const cad::ObjectId& styleId);
    cad::ObjectId GetTextStyleId() const;
    // 3.5 times the drawing's label scale.
    void SetDefaultTextHeight(double dScale);
    static void SetDefaultTextHeight(const cad::ObjectId& id, double dScale);

    cad::Status dwgOutFields(cad::DwgFiler* pFiler) const override;
    cad::Status dwgInFields(cad::DwgFiler* pFiler) override;
    // A copy within the drawing (COPY, MIRROR keeping the source, a block
    // made of it) starts without the original's links: they name the
    // original as the child, and the copy never takes its place below a
    // parent. What goes to another drawing keeps them.
    cad::Status deepClone(cad::DbObject* pOwner, cad::DbObject*& pClone, cad::IdMapping& idMap,
                          bool isPrimary = true) const override;
    // Records read before the holder had a handle (from a file, or restored
    // from a proxy) name it once it joins the drawing.
    cad::Status subObjectToDatabase(cad::Database* pDb) override;

protected:
    // The host's lines, then the device list.
    void subList() const override;

    // The held records as stored, for the derived classes' drawing.
    const std::vector<CDevice>& HeldDevices() const { return m_devices; }

private:
    // Records stored in a holder in the drawing name it, as records read
    // back from a file do.
    void NameHolderWhenJoined();

    std::vector<CDevice> m_devices;
    double m_dTextHeight = kDefaultTextHeight;
    double m_dWidthFactor = 0.7;
    cad::ObjectId m_textStyleId;
    // A new holder names itself in its records when it joins the drawing,
    // as one read from a file does, so its records are the same either way.
    bool m_bNameHolderOnJoin = true;
    // A copy within the drawing, whose fields, read from the original once
    // the clone's ids are translated, come without the links.
    bool m_bLeaveLinksBehind = false;
};
