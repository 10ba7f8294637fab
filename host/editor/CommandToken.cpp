/*
 * Turns numbers and points into the text a prompt would get from the keyboard; a 2D point is
 * written with z 0.
 */
#include "host/editor/CommandToken.h"

#include "host/editor/InputParser.h"

namespace cad {

CommandToken::CommandToken(const Point3d& point) : text_(InputParser::formatPoint(point)) {}

CommandToken::CommandToken(const Point2d& point) : text_(InputParser::formatPoint(Point3d(point.x, point.y, 0))) {}

CommandToken::CommandToken(double value) : text_(InputParser::formatNumber(value)) {}

CommandToken::CommandToken(int value) : text_(std::to_wstring(value)) {}

} // namespace cad
