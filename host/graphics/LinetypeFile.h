#pragma once

#include "host/base/Status.h"
#include "host/geometry/Vector2d.h"

#include <string>
#include <vector>

namespace cad {

// One dash of a linetype definition; a text or shape element rides on the
// dash it follows in the file.
struct CAD_API LinetypeFileDash {
    double length = 0.0;
    std::wstring text;       // a text element's string
    std::wstring styleName;  // its text style
    std::wstring shapeName;  // a shape element's shape
    std::wstring shapeFile;  // and its shape file
    double scale = 1.0;
    double rotation = 0.0;   // radians
    bool absoluteRotation = false;
    Vector2d offset;
};

struct CAD_API LinetypeDefinition {
    std::wstring name;
    std::wstring description;
    std::vector<LinetypeFileDash> dashes;
    double patternLength() const;
};

// A linetype library file (.lin): "*NAME,description" lines each followed by
// an "A,dash,dash,..." line, where a dash may be followed by a text element
// ["TEXT",STYLE,S=scale,R=rotation,A=rotation,X=x,Y=y] or a shape element
// [SHAPE,file.shx,...]; ';' starts a comment line. Files are GBK or UTF-8
// with a byte-order mark.
class CAD_API LinetypeFile {
public:
    static LinetypeFile parse(const std::wstring& content);
    // fileNotFound when the file cannot be read.
    static Status read(const std::wstring& path, LinetypeFile& file);

    const std::vector<LinetypeDefinition>& definitions() const { return definitions_; }
    // By name, ignoring case; null when absent.
    const LinetypeDefinition* find(const std::wstring& name) const;
    // Definitions that failed to parse, by line number, for diagnostics.
    const std::vector<int>& badLines() const { return badLines_; }

private:
    std::vector<LinetypeDefinition> definitions_;
    std::vector<int> badLines_;
};

} // namespace cad
