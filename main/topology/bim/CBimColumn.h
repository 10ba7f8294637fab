#pragma once

#include "common/base/CDbCommand.h"

#include <cstdint>
#include <string>

// The size texts are bound with: 50, position documents 500.
constexpr std::int32_t kBimTextSize = 50;
constexpr std::int32_t kBimPositionSize = 500;

// Inserts bind the cable's long lists with their own length; updates and
// checks bind every text with its fixed size.
enum class CBimBinding { insert, update };

// One column of a BIM table and the record field it holds: a text or a
// double, bound from the record and read back into it. Texts are bound as varchar of the column's size; a column that
// grows takes the text's own length on insert when that is above 49
// characters. A position column holds a position document (an object's
// place, a cable's route).
template <class Record>
struct CBimColumn {
    const wchar_t* name;
    std::wstring Record::*text = nullptr;
    double Record::*number = nullptr;
    std::int32_t size = kBimTextSize;
    bool grows = false;
    bool position = false;

    void Bind(CDbCommand& command, const Record& row, CBimBinding binding) const
    {
        if (number) {
            command.AddDoubleParameter(name, row.*number);
            return;
        }
        const std::wstring& value = row.*text;
        const bool ownLength = grows && binding == CBimBinding::insert && value.size() > 49;
        command.AddVarcharParameter(name, value.c_str(), ownLength ? static_cast<std::int32_t>(value.size()) : size);
    }

    void Read(CDbDataReader& reader, Record& row) const
    {
        if (number)
            row.*number = reader[name].ToDouble();
        else
            row.*text = reader[name].ToString();
    }
};

// Column makers for the access classes' tables.
template <class Record>
CBimColumn<Record> BimText(const wchar_t* name, std::wstring Record::*field)
{
    return {name, field, nullptr, kBimTextSize, false, false};
}

template <class Record>
CBimColumn<Record> BimPosition(const wchar_t* name, std::wstring Record::*field)
{
    return {name, field, nullptr, kBimPositionSize, false, true};
}

// A route's position document, which grows with the route.
template <class Record>
CBimColumn<Record> BimRoute(const wchar_t* name, std::wstring Record::*field)
{
    return {name, field, nullptr, kBimTextSize, true, true};
}

template <class Record>
CBimColumn<Record> BimGrowingText(const wchar_t* name, std::wstring Record::*field)
{
    return {name, field, nullptr, kBimTextSize, true, false};
}

template <class Record>
CBimColumn<Record> BimDouble(const wchar_t* name, double Record::*field)
{
    return {name, nullptr, field, 0, false, false};
}
