#pragma once

#include "host/CadApi.h"
#include "host/dxf/DxfSectionScan.h"

#include <string_view>
#include <vector>

namespace cad {

// Where the sections of an ASCII drawing file begin and end, found without
// reading its groups: the file must begin with "0 SECTION", each section
// ends at the first pair of lines "0" and "ENDSEC" after its name (a search
// for the word over the bytes), and what follows an end must be the next
// "0 SECTION" with its name, "0 EOF" or the end of the text. In a sound file
// such a pair of lines is always a group 0 ENDSEC: were the "0" a value, the
// "ENDSEC" after it would be a group code. Only damaged files can mislead
// the search, so whoever reads the sections checks that each one reads up
// to its end as found; a file the search cannot lay out (a binary file,
// comments between sections ...) needs the scan of every group.
class CAD_API DxfSectionIndex {
public:
    // False when the layout cannot be found this way.
    bool find(std::string_view text);
    // In file order; each section's end is the offset of its "0 ENDSEC".
    // The marks hold no line numbers (counting the lines would take another
    // pass over the bytes): a read that meets a fault is done again after
    // the scan of every group, whose marks have them.
    const std::vector<DxfSectionScan::Section>& sections() const { return sections_; }

private:
    bool readSectionHead(std::string_view text, std::size_t& at);

    std::vector<DxfSectionScan::Section> sections_;
};

} // namespace cad
