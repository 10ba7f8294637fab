#pragma once

#include "appcommon/CCommand.h"
#include "appcommon/projectdb/CDevice.h"

#include <set>
#include <vector>

// InsertDeviceNumber: puts chosen device entities into the number series
// of a sample device, before or after it, and renumbers the series.
class CInsertDeviceNumberCmd : public CCommand {
public:
    CInsertDeviceNumberCmd();
    ~CInsertDeviceNumberCmd() override;
    void Execute() override;

    // The sample's series without the inserted devices (taken out by
    // identity, so a device that only shares a number stays), by number.
    static std::vector<CDevice> GetSeries(const CDevice& sample, const std::vector<CDevice>& inserted);
    // The series up to the first device numbered like the sample (that one
    // included when inserting after), the inserted devices carrying the
    // sample's number, then the rest; the positions of the inserted ones.
    static std::vector<CDevice> InsertIntoSeries(const std::vector<CDevice>& series, const CDevice& sample,
                                                 std::vector<CDevice> inserted, bool bAfter,
                                                 std::set<int>& insertedPositions);
};
