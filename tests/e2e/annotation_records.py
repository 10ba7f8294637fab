"""Records of the annotation entities (axis grid, lead symbol, floor and
location extents, base point, rectangle) as the object-database module
writes them in drawing files: the common groups, the parent's own groups
where the class has a host parent, then the filed fields as the host's typed
groups after 100 CadHostFields (docs/dxf.md). Drawings are made with ezdxf and
these records added to their text; the same layouts read the fields back."""

import re

import ezdxf

# DXF name, class name, application name.
CLASSES = {
    "OSTRELOSTRELRDAXISGRID": ("OstrelRdAxisGrid", "OstrelOstrelWeakCurrentDB"),
    "OSTRELLEADSYMBOL": ("OstrelLeadSymbol", "OstrelWeakCurrentDB"),
    "OSTRELFLOOREXTENT": ("OstrelFloorExtent", "OstrelWeakCurrentDB"),
    "OSTRELLOCATIONEXTENT": ("OstrelLocationExtent", "OstrelOstrelWeakCurrentDB"),
    "OSTRELBASEPOINT": ("OstrelBasePoint", "OstrelWeakCurrentDB"),
    "OSTRELRECTANGLE": ("OstrelRectangle", "OstrelWeakCurrentDB"),
}
FIELDS = "CadHostFields"
MODEL_SPACE = "*MSP*"


def real(v):
    return repr(float(v))


def point2(x, y):
    return [(11, real(x)), (21, real(y))]


def point3(x, y, z):
    return [(10, real(x)), (20, real(y)), (30, real(z))]


def _head(dxf_name, handle, layer):
    return [(0, dxf_name), (5, handle), (330, MODEL_SPACE), (100, "AcDbEntity"), (8, layer)]


def _axes(axes):
    groups = [(91, str(len(axes)))]
    for name, value in axes:
        groups += [(1, name), (40, real(value))]
    return groups


def axis_grid(handle, name, horizontal, vertical, hal=0, val=0, inner=False, radius=600.0, layer="0", version=1):
    return (_head("OSTRELOSTRELRDAXISGRID", handle, layer) + [(100, FIELDS), (71, str(version)), (1, name)]
            + _axes(horizontal) + [(91, str(hal))] + _axes(vertical) + [(91, str(val)), (290, str(int(inner))),
                                                                        (40, real(radius))])


def lead_symbol(handle, from_block, to_block, start, end, start_elevation=0.0, end_elevation=0.0, distance=0.0,
                link_type=0, material=("", ""), pipes=0, link_line=False, text=(350.0, 0.7, "0"), layer="0",
                version=2):
    groups = (_head("OSTRELLEADSYMBOL", handle, layer)
              + [(100, FIELDS), (71, str(version)), (340, from_block), (340, to_block), (40, real(distance)),
                 (40, real(start_elevation)), (40, real(end_elevation)), (71, str(link_type)), (1, material[0]),
                 (1, material[1]), (91, str(pipes))] + point2(*start) + point2(*end) + [(290, str(int(link_line)))])
    if version >= 2:
        groups += [(40, real(text[0])), (40, real(text[1])), (340, text[2])]
    return groups


def _vertices(vertices, bulges):
    groups = [(90, str(len(vertices)))]
    for vertex in vertices:
        groups += point2(*vertex)
    return groups + [(90, str(len(bulges)))] + [(40, real(b)) for b in bulges]


def floor_extent(handle, base, vertices, bulges, number, description, style="0", height=300.0, mark=150.0,
                 layer="0"):
    return (_head("OSTRELFLOOREXTENT", handle, layer) + [(100, FIELDS), (71, "1")] + point2(*base)
            + _vertices(vertices, bulges) + [(1, number), (1, description), (340, style), (40, real(height)),
                                             (40, real(mark))])


def location_extent(handle, vertices, bulges, name, height=250.0, second=0.0, style="0", layer="0"):
    return (_head("OSTRELLOCATIONEXTENT", handle, layer) + [(100, FIELDS), (71, "1")] + _vertices(vertices, bulges)
            + [(1, name), (40, real(height)), (40, real(second)), (340, style)])


def base_point(handle, point, dimension_style="Standard", line1=((0, 0, 0), (0, 0, 0)), layer="0"):
    """The parent's groups (a two-line angular dimension) before the fields."""
    (sx, sy, sz), (ex, ey, ez) = line1
    return (_head("OSTRELBASEPOINT", handle, layer)
            + [(100, "AcDbDimension"), (2, ""), (3, dimension_style)] + point3(0, 0, 0)
            + [(11, "0.0"), (21, "0.0"), (31, "0.0"), (70, "34"), (100, "AcDb2LineAngularDimension"),
               (13, real(sx)), (23, real(sy)), (33, real(sz)), (14, real(ex)), (24, real(ey)), (34, real(ez)),
               (15, "0.0"), (25, "0.0"), (35, "0.0"), (16, "0.0"), (26, "0.0"), (36, "0.0")]
            + [(100, FIELDS), (71, "1")] + point3(*point))


def rectangle(handle, corner1, corner2, layer="0", linetype=None):
    """The lightweight polyline's groups and its filed fields, then the
    rectangle's own."""
    (x1, y1), (x2, y2) = corner1, corner2
    vertices = [(x1, y1), (x2, y1), (x2, y2), (x1, y2)]
    groups = _head("OSTRELRECTANGLE", handle, layer)
    if linetype:
        groups += [(6, linetype), (48, "100.0")]
    groups += [(100, "AcDbPolyline"), (90, "4"), (70, "1")]
    for x, y in vertices:
        groups += [(10, real(x)), (20, real(y))]
    groups += [(100, FIELDS), (40, "0.0"), (40, "0.0"), (12, "0.0"), (22, "0.0"), (32, "1.0"), (90, "4")]
    for vertex in vertices:
        groups += point2(*vertex) + [(40, "0.0"), (40, "0.0"), (40, "0.0")]
    return groups + [(290, "1"), (290, "0"), (40, "0.0"), (71, "1")] + point2(*corner1) + point2(*corner2)


def new_drawing(scale=None):
    """An ezdxf drawing in the code page the host writes, with the symbol
    blocks of the lead symbols and, when given, the drawing-scale record."""
    doc = ezdxf.new("R2000", setup=True)
    doc.encoding = "gbk"
    start = doc.blocks.new("LeadSymbol_From")
    start.add_circle((0, 0), 200)
    start.add_line((-200, 0), (200, 0))
    end = doc.blocks.new("LeadSymbol_To")
    end.add_lwpolyline([(-200, -150), (200, -150), (0, 200)], close=True)
    if scale:
        record = doc.rootdict.add_new_dict("DWG_SCALE").add_xrecord("DwgScale")
        record.reset([(90, scale), (90, scale)])
    return doc


def block_handles(doc):
    return (doc.blocks.get("LeadSymbol_From").block_record.dxf.handle,
            doc.blocks.get("LeadSymbol_To").block_record.dxf.handle)


def dxf_text(value):
    """A text as a drawing file holds it: a caret before @ to _ would read as
    a control character, so it is written as the escape of a caret."""
    return re.sub(r"\^(?=[@-_])", r"\\U+005E", value)


def save_with_records(doc, path, records):
    """Saves the drawing and adds the records (and their CLASSES entries)."""
    doc.saveas(path)
    msp = doc.modelspace().block_record.dxf.handle
    with open(path, "rb") as f:
        data = f.read()
    nl = b"\r\n" if b"\r\n" in data[:200] else b"\n"

    def groups(pairs):
        return b"".join(b"%3d" % code + nl + dxf_text(value.replace(MODEL_SPACE, msp)).encode("gbk") + nl
                        for code, value in pairs)

    names = sorted({record[0][1] for record in records})
    classes = [[(0, "CLASS"), (1, name), (2, CLASSES[name][0]), (3, CLASSES[name][1]), (90, "1"), (280, "0"),
                (281, "1")] for name in names]
    at = data.index(b"CLASSES" + nl) + len(b"CLASSES" + nl)
    data = data[:at] + b"".join(groups(c) for c in classes) + data[at:]
    marker = nl.join([b"  2", b"ENTITIES", b""])
    at = data.index(marker) + len(marker)
    data = data[:at] + b"".join(groups(r) for r in records) + data[at:]
    with open(path, "wb") as f:
        f.write(data)


def fields(entity):
    """The typed field groups of an entity as ezdxf reads them: (code, value)."""
    return [(t.code, t.value) for t in entity.xtags.get_subclass(FIELDS)[1:]]


def read_axis_grid(entity):
    values = iter(fields(entity))
    take = lambda: next(values)[1]
    grid = {"version": take()}
    if grid["version"] != 1:
        return grid
    grid["name"] = take()
    grid["horizontal"] = [(take(), take()) for _ in range(take())]
    grid["hal"] = take()
    grid["vertical"] = [(take(), take()) for _ in range(take())]
    grid["val"] = take()
    grid["inner"], grid["radius"] = take(), take()
    return grid


def read_lead_symbol(entity):
    names = ["version", "from_block", "to_block", "distance", "start_elevation", "end_elevation", "link_type",
             "material_type", "material_spec", "pipes", "start", "end", "link_line", "text_height", "width_factor",
             "text_style"]
    return dict(zip(names, (v for _, v in fields(entity))))


def read_floor_extent(entity):
    values = iter(fields(entity))
    take = lambda: next(values)[1]
    floor = {"version": take(), "base": take()}
    floor["vertices"] = [take() for _ in range(take())]
    floor["bulges"] = [take() for _ in range(take())]
    for name in ("number", "description", "style", "height", "mark"):
        floor[name] = take()
    return floor


def read_location_extent(entity):
    values = iter(fields(entity))
    take = lambda: next(values)[1]
    area = {"version": take()}
    area["vertices"] = [take() for _ in range(take())]
    area["bulges"] = [take() for _ in range(take())]
    for name in ("name", "height", "second", "style"):
        area[name] = take()
    return area


READERS = {
    "OSTRELOSTRELRDAXISGRID": read_axis_grid,
    "OSTRELLEADSYMBOL": read_lead_symbol,
    "OSTRELFLOOREXTENT": read_floor_extent,
    "OSTRELLOCATIONEXTENT": read_location_extent,
    "OSTRELBASEPOINT": fields,
    "OSTRELRECTANGLE": fields,
}


def annotations(doc):
    """Every annotation entity of model space by handle: its type and fields."""
    found = {}
    for entity in doc.modelspace():
        reader = READERS.get(entity.dxftype())
        if reader:
            found[entity.dxf.handle] = (entity.dxftype(), reader(entity))
    return found
