#pragma once

#include "host/database/entities/MTextParser.h"
#include "host/geometry/Point2d.h"
#include "host/gi/GiTextStyle.h"

#include <vector>

namespace cad {

// Multiline text laid out in lines: paragraphs wrapped at blanks (and
// between ideographic characters) to the reference width, lines spaced by
// 5/3 of the text height times the spacing factor (at least the line's
// tallest characters for the "at least" style), lines justified and the
// block placed by its attachment point, which is the origin of the local
// coordinates (x along the text direction, y up).
class CAD_API MTextLayout {
public:
    // A run of one format on one line (a part of a stack is a run of its own).
    struct Fragment {
        std::wstring text;
        MTextFormat format;
        Point2d origin; // start of the base line
        double height = 0.0;
        double width = 0.0;
    };
    // The bar of a stacked fraction (a/b).
    struct Bar {
        Point2d from, to;
        MTextFormat format;
    };

    struct Settings {
        double textHeight = 2.5;
        double width = 0.0; // 0: lines are broken only at paragraphs
        int attachment = 1; // 1-9: top left ... bottom right
        int lineSpacingStyle = 1; // 1 at least, 2 exactly
        double lineSpacingFactor = 1.0;
    };

    MTextLayout(const std::vector<MTextToken>& tokens, const GiTextStyle& baseStyle, const Settings& settings);

    const std::vector<Fragment>& fragments() const { return fragments_; }
    const std::vector<Bar>& bars() const { return bars_; }
    std::size_t lineCount() const { return lineCount_; }
    double actualWidth() const { return actualWidth_; }
    double actualHeight() const { return actualHeight_; }
    // The box round the lines, in local coordinates.
    const Point2d& boxMin() const { return boxMin_; }
    const Point2d& boxMax() const { return boxMax_; }

    // The style a format draws with: the base style's fonts unless the
    // format names one, and its height, width factor, obliquing and tracking.
    static GiTextStyle styleFor(const GiTextStyle& base, const MTextFormat& format, double height);
    // Stacked parts are drawn at this share of the text height.
    static constexpr double kStackScale = 0.7;

private:
    struct Item {
        std::size_t token;
        double x;
        double width;
    };
    struct Line {
        std::vector<Item> items;
        double width = 0.0;
        double height = 0.0;
    };

    std::vector<Line> breakLines(const std::vector<MTextToken>& tokens, const std::vector<double>& widths,
                                 const Settings& settings) const;
    void place(const std::vector<MTextToken>& tokens, const std::vector<Line>& lines, const GiTextStyle& base,
               const Settings& settings);

    std::vector<Fragment> fragments_;
    std::vector<Bar> bars_;
    std::size_t lineCount_ = 0;
    double actualWidth_ = 0.0;
    double actualHeight_ = 0.0;
    Point2d boxMin_, boxMax_;
};

} // namespace cad
