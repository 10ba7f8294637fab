"""Prints what an independent reader (openpyxl) sees in a workbook's active
sheet: cell values, merged blocks, and the font, alignment and borders of
the cells named on the command line."""
import sys

import openpyxl

sys.stdout.reconfigure(encoding="utf-8")
workbook = openpyxl.load_workbook(sys.argv[1])
sheet = workbook.active
print("sheet", sheet.title)
for row in sheet.iter_rows():
    for cell in row:
        if cell.value is not None:
            print("value", cell.coordinate, repr(cell.value))
print("merges", " ".join(sorted(str(r) for r in sheet.merged_cells.ranges)))
for coordinate in sys.argv[2:]:
    cell = sheet[coordinate]
    print("font", coordinate, "bold" if cell.font.b else "regular", cell.font.sz)
    print("align", coordinate, cell.alignment.horizontal, "wrap" if cell.alignment.wrap_text else "nowrap")
    b = cell.border
    print("border", coordinate, b.left.style, b.top.style, b.bottom.style, b.right.style)
