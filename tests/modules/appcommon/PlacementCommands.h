#pragma once

// Commands of the test module over the library's placement services:
// labels, drawing insertion and block sizes. Each prints "[appcommon] ..."
// lines for the end-to-end tests.
namespace placement_commands {

// Segments in four directions and a box, each labelled, inside a frame of
// 400 by 300; prints each label's extents.
void DrawLabels();
// Asks for a drawing file, a point and a scale and inserts the drawing.
void InsertDrawing();
// Asks for a height and brings every block reference of model space to it.
void ScaleBlocksToHeight();
// Prints every block reference's height and scale factors.
void MeasureBlocks();

} // namespace placement_commands
