#pragma once

#include "host/dxf/DxfTokenizer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cad {

// The first pass over a drawing file, group by group without keeping them:
// where each section begins, the version and code page (which decide how
// every text is read), the largest handle (objects the reader makes take
// handles above it), and the faults of the file's structure (a group code
// that is not a number, a section not closed, a handle past the range ...).
class DxfSectionScan {
public:
    struct Section {
        std::string name; // upper case
        DxfTokenizer::Mark mark; // its "0 SECTION"
        std::size_t end = 0; // the offset of its "0 ENDSEC"
    };

    // False with the message and position of the first fault.
    bool scan(std::string_view text) { return scanUpTo(text, Extent::wholeFile); }
    // The same over the groups up to the end of the first section only: the
    // version, code page and $HANDSEED of the header.
    bool scanFirstSection(std::string_view text) { return scanUpTo(text, Extent::firstSection); }

    const std::vector<Section>& sections() const { return sections_; }
    const std::string& acadVersion() const { return acadVersion_; }
    const std::string& codePage() const { return codePage_; }
    // The value of $HANDSEED as written (under any group code).
    const std::string& handseed() const { return handseed_; }
    int handseedCode() const { return handseedCode_; }
    std::uint64_t largestHandle() const { return largestHandle_; }
    const std::wstring& errorMessage() const { return message_; }
    std::uint32_t errorPosition() const { return errorPosition_; }

private:
    enum class Place { between, named, inside };
    enum class Extent { wholeFile, firstSection };

    bool scanUpTo(std::string_view text, Extent extent);

    // Takes $ACADVER, $DWGCODEPAGE and $HANDSEED from the groups up to the
    // first ENDSEC.
    void scanHeaderGroup(const DxfRawGroup& g);
    bool scanHandle(const DxfRawGroup& g, int previousCode);
    bool scanStructure(const DxfRawGroup& g, const DxfTokenizer::Mark& at);
    bool fail(std::uint32_t position, const std::wstring& message);

    std::vector<Section> sections_;
    Place place_ = Place::between;
    Section open_;
    std::uint32_t sectionPosition_ = 0;
    bool inFirstSection_ = true;
    std::string* wanted_ = nullptr; // the header variable the next group gives
    std::string acadVersion_;
    std::string codePage_;
    std::string handseed_;
    int handseedCode_ = 0;
    std::uint64_t largestHandle_ = 0;
    std::wstring message_;
    std::uint32_t errorPosition_ = 0;
};

} // namespace cad
