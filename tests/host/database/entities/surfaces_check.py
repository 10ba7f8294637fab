"""Reads a drawing the host wrote with ezdxf and checks its surface entities.

    surfaces_check.py <file.dxf>

Prints what differs from what the test put in; exits 1 then.
"""
import sys

import ezdxf

problems = []


def check(what, ok):
    if not ok:
        problems.append(what)


def close(a, b, tol=1e-9):
    return all(abs(x - y) <= tol for x, y in zip(a, b))


def main(path):
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    by_type = {}
    for e in msp:
        by_type.setdefault(e.dxftype(), []).append(e)

    face = by_type["3DFACE"][0]
    check("3DFACE vertices", close(face.dxf.vtx2, (10, 10, 1)))
    check("3DFACE invisible edges", face.dxf.invisible == 2)

    solid = by_type["SOLID"][0]
    check("SOLID corners", close(solid.dxf.vtx3, (10, 5, 0)) and close(solid.dxf.vtx2, (0, 5, 0)))
    check("SOLID thickness", abs(solid.dxf.thickness - 2.0) < 1e-12)

    mesh = [p for p in by_type["POLYLINE"] if p.get_mode() == "AcDbPolygonMesh"][0]
    check("mesh size", (mesh.dxf.m_count, mesh.dxf.n_count) == (3, 4))
    check("mesh closed in N", mesh.is_n_closed and not mesh.is_m_closed)
    check("mesh vertices", len(mesh.vertices) == 12 and close(mesh.vertices[5].dxf.location, (1, 1, 0)))

    hatches = {h.dxf.pattern_name: h for h in by_type["HATCH"]}
    ansi = hatches["ANSI31"]
    check("hatch loops", len(ansi.paths) == 2)
    outer, inner = ansi.paths
    check("polyline loop with bulges", outer.type.name == "POLYLINE" and
          close([v[2] for v in outer.vertices], [0, 0.5, 0, 0]))
    kinds = [e.type.name for e in inner.edges]
    check("edge loop kinds " + str(kinds), kinds == ["LINE", "ELLIPSE", "ARC", "SPLINE"])
    check("pattern lines", len(ansi.pattern.lines) == 1 and abs(ansi.pattern.lines[0].angle - 45) < 1e-9)
    check("pattern scale", abs(ansi.dxf.pattern_scale - 2.0) < 1e-12)
    check("seed points", len(ansi.seeds) == 1)
    assoc = hatches["SOLID"]
    check("solid fill", assoc.dxf.solid_fill == 1 and assoc.dxf.associative == 1)
    circles = {c.dxf.handle for c in by_type["CIRCLE"]}
    check("boundary handles", set(assoc.paths[0].source_boundary_objects) <= circles and
          len(assoc.paths[0].source_boundary_objects) == 1)

    check("region", len(by_type.get("REGION", [])) == 1)

    dims = by_type["DIMENSION"]
    kinds = sorted(d.dimtype for d in dims)
    check("dimension kinds " + str(kinds), kinds == [0, 1, 2])
    for d in dims:
        check("dimension block " + d.dxf.geometry, d.dxf.geometry in doc.blocks)
        block = doc.blocks[d.dxf.geometry]
        check("dimension block contents", any(e.dxftype() == "MTEXT" for e in block))
    rotated = [d for d in dims if d.dimtype == 0][0]
    check("rotated points", close(rotated.dxf.defpoint2, (0, 0, 0)) and close(rotated.dxf.defpoint3, (30, 40, 0)))
    check("rotated measurement", abs(rotated.dxf.actual_measurement - 30) < 1e-9)
    angular = [d for d in dims if d.dimtype == 2][0]
    check("angular measurement (degrees)", abs(angular.get_measurement() - 90) < 1e-9)

    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
