#pragma once

#include <string>

// The metre of a quantity table. The catalogue writes a length's unit in
// its own form ("m" in the shipped one); the take-off's own length rows
// (fittings counted by length, lead symbols) write "米" and cable labels
// "m". A table writes every metre in the catalogue's form, so one unit
// reads one way and rows of one material merge.
class CMetreUnit {
public:
    // The spellings of the metre.
    static bool IsMetre(const std::wstring& strUnit);
    // The unit of the first metre row of the catalogue's trays, conduits and
    // cables; "米" when the catalogue has none (or none is open).
    static std::wstring CatalogueForm();
};
