/*
 * Checks the position offered to the next device of a room: one more than the greatest in use,
 * wherever that stands in the list, and 1 for an empty list. DevicesAt builds devices that carry
 * only a sequence.
 */
#include "plan/device/CAppendDeviceToRdDeviceEntCmd.h"

#include <gtest/gtest.h>

namespace {

std::vector<CDevice> DevicesAt(std::initializer_list<int> sequences)
{
    std::vector<CDevice> devices;
    for (int sequence : sequences) {
        devices.emplace_back();
        devices.back().identity.SetRoomDeviceSequence(sequence);
    }
    return devices;
}

TEST(AppendDevice, TakesThePositionAfterTheGreatest)
{
    EXPECT_EQ(CAppendDeviceToRdDeviceEntCmd::GetNextSequence({}), 1);
    EXPECT_EQ(CAppendDeviceToRdDeviceEntCmd::GetNextSequence(DevicesAt({1})), 2);
    // Removed positions are not reused unless they were the greatest.
    EXPECT_EQ(CAppendDeviceToRdDeviceEntCmd::GetNextSequence(DevicesAt({1, 3})), 4);
    EXPECT_EQ(CAppendDeviceToRdDeviceEntCmd::GetNextSequence(DevicesAt({5, 2})), 6);
}

} // namespace
