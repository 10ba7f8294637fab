"""An independent reader of topology files (.tpg) for the end-to-end tests:
the layout as the topology file's documentation gives it (little-endian,
no padding; counts are int32 followed by their items), a consistency check
of every count and index, and a shortest-path search of its own over the
edges, both ways."""

import heapq
import pathlib
import struct


class TopologyFileError(Exception):
    pass


class _Bytes:
    def __init__(self, data):
        self.data = data
        self.at = 0

    def take(self, fmt):
        size = struct.calcsize("<" + fmt)
        if self.at + size > len(self.data):
            raise TopologyFileError("cut short at byte %d" % self.at)
        values = struct.unpack_from("<" + fmt, self.data, self.at)
        self.at += size
        return values if len(values) > 1 else values[0]

    def count(self):
        n = self.take("i")
        if n < 0 or n > len(self.data) - self.at:
            raise TopologyFileError("count %d at byte %d" % (n, self.at - 4))
        return n

    def indexes(self):
        return [self.take("i") for _ in range(self.count())]

    def wide(self):
        n = self.count()
        units = [self.take("H") for _ in range(n + 1)]
        if units[-1] != 0:
            raise TopologyFileError("wide text without its terminating zero")
        return struct.pack("<%dH" % n, *units[:-1]).decode("utf-16-le")

    def narrow(self):
        n = self.count()
        raw = self.data[self.at:self.at + n + 1]
        if len(raw) != n + 1 or raw[-1] != 0:
            raise TopologyFileError("narrow text without its terminating zero")
        self.at += n + 1
        return raw[:-1].decode("gbk")


def read_tpg(path):
    """The file as a dict: nodes, edges, entities, routes, grid, mappings, files."""
    b = _Bytes(pathlib.Path(path).read_bytes())
    if b.take("4s") != b"tpg\0":
        raise TopologyFileError("magic")
    if b.take("i") != 1:
        raise TopologyFileError("version")
    tpg = {}
    tpg["nodes"] = [dict(point=b.take("ddd"), flag=b.take("B"), drawing=b.take("h"), edges=b.indexes(),
                         entities=b.indexes()) for _ in range(b.count())]
    tpg["edges"] = [dict(kind=b.take("i"), start=b.take("i"), end=b.take("i"), length=b.take("d"),
                         entities=b.indexes(), keys=[b.wide() for _ in range(b.count())]) for _ in range(b.count())]
    tpg["entities"] = [dict(handle=b.take("I") | (b.take("I") << 32), drawing=b.take("i"), merged=b.take("i"),
                            nodes=b.indexes(), edges=b.indexes()) for _ in range(b.count())]
    routes = {}
    for _ in range(b.count()):
        key, text, length = b.narrow(), b.narrow(), b.take("d")
        steps = [(b.take("i"), b.take("ddd")) for _ in range(b.count())]
        routes[key] = dict(text=text, length=length, path=[s[0] for s in steps], points=[s[1] for s in steps])
    tpg["routes"] = routes
    min_x, min_y, max_x, max_y, cell, margin = b.take("dddddd")
    rows, columns = b.take("i"), b.take("i")
    tpg["grid"] = dict(extents=(min_x, min_y, max_x, max_y), cell=cell, margin=margin, rows=rows, columns=columns,
                       cells=[b.indexes() for _ in range(rows * columns)] if rows > 0 and columns > 0 else [])
    tpg["mappings"] = [dict(drawing=b.take("dddd"), topology=b.take("dddd"), scale=b.take("i"))
                       for _ in range(b.count())]
    tpg["files"] = [b.narrow() for _ in range(b.count())]
    if b.at != len(b.data):
        raise TopologyFileError("%d bytes after the drawing names" % (len(b.data) - b.at))
    return tpg


def problems(tpg):
    """Every count and index that does not fit the lists it points into."""
    found = []
    nodes, edges, entities = tpg["nodes"], tpg["edges"], tpg["entities"]

    def check(what, values, size):
        found.extend("%s: %d of %d" % (what, v, size) for v in values if not 0 <= v < size)

    for i, node in enumerate(nodes):
        check("node %d edge" % i, node["edges"], len(edges))
        check("node %d entity" % i, node["entities"], len(entities))
        found.extend("node %d not an end of edge %d" % (i, e) for e in node["edges"]
                     if 0 <= e < len(edges) and i not in (edges[e]["start"], edges[e]["end"]))
    for i, edge in enumerate(edges):
        check("edge %d end" % i, [edge["start"], edge["end"]], len(nodes))
        check("edge %d entity" % i, edge["entities"], len(entities))
        found.extend("edge %d missing in node %d" % (i, n) for n in (edge["start"], edge["end"])
                     if 0 <= n < len(nodes) and i not in nodes[n]["edges"])
    for i, entity in enumerate(entities):
        check("entity %d node" % i, entity["nodes"], len(nodes))
        check("entity %d edge" % i, entity["edges"], len(edges))
        if entity["merged"] != -1:
            check("entity %d merge" % i, [entity["merged"]], len(entities))
    for key, route in tpg["routes"].items():
        check("route %s node" % key, route["path"], len(nodes))
    grid = tpg["grid"]
    if grid["rows"] * grid["columns"] > 1000000:
        found.append("grid of %d cells" % (grid["rows"] * grid["columns"]))
    filed = {}
    for c, cell in enumerate(grid["cells"]):
        check("cell %d node" % c, cell, len(nodes))
        for n in cell:
            filed[n] = filed.get(n, 0) + 1
    found.extend("node %d filed %d times" % (n, filed.get(n, 0)) for n in range(len(nodes)) if filed.get(n, 0) != 1)
    return found


def shortest_length(tpg, start, target):
    """The length of a shortest path over the edges used both ways; None when unreachable."""
    nodes, edges = tpg["nodes"], tpg["edges"]
    best = {start: 0.0}
    queue = [(0.0, start)]
    while queue:
        distance, node = heapq.heappop(queue)
        if node == target:
            return distance
        if distance > best.get(node, float("inf")):
            continue
        for e in nodes[node]["edges"]:
            edge = edges[e]
            other = edge["end"] if edge["start"] == node else edge["start"]
            if distance + edge["length"] < best.get(other, float("inf")):
                best[other] = distance + edge["length"]
                heapq.heappush(queue, (best[other], other))
    return None


def edge_between(tpg, a, b):
    """The first edge (in edge order) joining two nodes, or None."""
    return next((e for e in tpg["edges"] if {e["start"], e["end"]} == {a, b}), None)
