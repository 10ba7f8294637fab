/*
 * Collects tick counts and labels in two parallel vectors and prints the time between neighbouring
 * points. A label therefore names the step that ends at its point, not the one that starts there.
 */
#include "common/base/CTimerAssist.h"

#include "host/platform/Clock.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

namespace {

// Milliseconds between two tick counts, across the wrap of the counter.
int Elapsed(std::uint32_t from, std::uint32_t to)
{
    // Unsigned subtraction carries across the wrap: from 0xFFFFFFF0 to 0x10 gives 32.
    return static_cast<int>(to - from);
}

} // namespace

CTimerAssist::~CTimerAssist() = default;

void CTimerAssist::Start()
{
    AddTimePoint(L"开始");
}

void CTimerAssist::AddTimePoint(const std::wstring& label)
{
    m_labels.push_back(label);
    m_tickCounts.push_back(cad::tickCount());
}

void CTimerAssist::PrintResult() const
{
    if (m_tickCounts.empty())
        return;
    // Starts at 1 because the first point has no step before it; its label is not printed.
    for (size_t i = 1; i < m_tickCounts.size(); ++i) {
        cad::printToCommandLine(m_labels[i]);
        cad::printToCommandLine(cad::format(L"  耗时: %d 毫秒\n", Elapsed(m_tickCounts[i - 1], m_tickCounts[i])));
    }
    cad::printToCommandLine(
        cad::format(L"操作共耗时: %d 毫秒\n", Elapsed(m_tickCounts.front(), m_tickCounts.back())));
}
