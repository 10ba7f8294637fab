#pragma once

#include "appcommon/CFasMk.h"
#include "appcommon/projectdb/CDeviceProperty.h"

#include <cstdint>
#include <string>
#include <vector>

// The project's FAS module kinds, kept in the project database under the
// Config key "FASIO" as "I-<DI>-O-<DO>" items joined by "," (I-4-O-2,I-1-O-1),
// the DI and DO needs of a library device (its properties "DI数量" and
// "DO数量"), and the short text naming a kind by its points (4I2O, 4入2出).
class CFasMkUtil {
public:
    CFasMkUtil() = default;
    virtual ~CFasMkUtil();

    // Appends the stored kinds (the list is not cleared); false, list
    // untouched, when the project has no "FASIO" value.
    static bool LoadFasMks(std::vector<CFasMk>& kinds);
    // True when the value was stored.
    static bool SaveFasMks(const std::vector<CFasMk>& kinds);

    // Appends the kinds of a stored value. An item that does not split at
    // "-" into exactly four pieces is skipped; the second and fourth pieces
    // give DI and DO by their leading digits (0 without any), the others
    // are not read.
    static void ParseFasMks(const std::wstring& value, std::vector<CFasMk>& kinds);
    static std::wstring FormatFasMks(const std::vector<CFasMk>& kinds);

    // The device's needs from its properties in the library; 0 for a count
    // it has no property of.
    static CFasMk GetDeviceFasMk(std::int32_t nDeviceId);
    // The same from properties read already: names ignoring case, a later
    // property overriding an earlier one of the same name.
    static CFasMk GetFasMkOfProperties(const std::vector<CDeviceProperty>& properties);

    // DI followed by the input mark when there are inputs, then DO and the
    // output mark when there are outputs; marks "I"/"O" with letters, else
    // "入"/"出". Empty for a kind without points.
    static std::wstring GetIoText(const CFasMk& kind, bool bLetters);
};
