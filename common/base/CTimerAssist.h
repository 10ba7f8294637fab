#pragma once

#include "common/VrelCommonLibExport.h"

#include <cstdint>
#include <string>
#include <vector>

// Measures the steps of a long operation: time points with labels, and their
// durations printed to the command line.
class VRELCOMMONLIB_API CTimerAssist {
public:
    CTimerAssist() = default;
    virtual ~CTimerAssist();

    // A time point labelled "开始".
    void Start();
    void AddTimePoint(const std::wstring& label);
    // Each step's label and duration, then the total; nothing without points.
    void PrintResult() const;

private:
    std::vector<std::uint32_t> m_tickCounts;
    std::vector<std::wstring> m_labels;
};
