#pragma once

#include <string>

// How much protection pipe of one type a cable route needs.
class CPipeQuantity {
public:
    CPipeQuantity() = default;
    CPipeQuantity(const std::wstring& pipeType, double quantity) : m_pipeType(pipeType), m_quantity(quantity) {}

    std::wstring m_pipeType;
    double m_quantity = 0.0;
};
