/*
 * Takes both names by value and moves them into the members.
 */
#include "appcommon/CSubSystem.h"

#include <utility>

CSubSystem::CSubSystem(std::int32_t code, std::wstring name, std::wstring secondName)
    : m_nCode(code), m_strName(std::move(name)), m_strSecondName(std::move(secondName))
{
}
