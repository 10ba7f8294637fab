"""Running cadhost on a script in a scratch working folder, for the
end-to-end tests (run with /usr/bin/python3, which has ezdxf)."""

import atexit
import contextlib
import os
import pathlib
import resource
import shutil
import subprocess
import tempfile

CADHOST = os.environ["CADHOST"]
PROBE_MODULE = os.environ.get("PROBE_MODULE", "")
SOURCE_DIR = pathlib.Path(os.environ.get("WCS_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))

# A virtual X server of the program's own (tests/desktop/under-xvfb.sh: the
# server picks its display itself, so tests started at once never share one);
# empty without Xvfb.
UNDER_XVFB = [str(SOURCE_DIR / "tests" / "desktop" / "under-xvfb.sh")] if shutil.which("Xvfb") else []


class _CountedNames:
    """Scratch names in the order a test makes them, so that two records of
    the same test by tools/output-guard.py keep their files at the same places."""

    def __init__(self):
        self._next = 0

    def __iter__(self):
        return self

    def __next__(self):
        self._next += 1
        return f"{self._next:04d}"


if os.environ.get("WCS_STABLE_TEMP_NAMES"):
    tempfile._name_sequence = _CountedNames()


# Six entities for the interaction probe: a line, two circles, a polyline, a
# circle and a line (handles 1C to 21 in a new drawing).
SIX_SHAPES = """LINE
0,0
60,0

CIRCLE
50,50
5
CIRCLE
80,50
5
PLINE
0,100
60,100

CIRCLE
200,200
10
LINE
300,0
300,60

"""


class Run:
    def __init__(self, workdir, completed):
        self.workdir = pathlib.Path(workdir)
        self.code = completed.returncode
        self.out = completed.stdout.decode("utf-8")
        self.err = completed.stderr.decode("utf-8", "replace")

    def path(self, name):
        return self.workdir / name


@contextlib.contextmanager
def address_space_limit(size):
    """The programs started meanwhile may take no more than size bytes of
    address space: one that held a file claiming gigabytes fails at once
    instead of taking the machine's memory."""
    before = resource.getrlimit(resource.RLIMIT_AS)
    resource.setrlimit(resource.RLIMIT_AS, (size, before[1]))
    try:
        yield
    finally:
        resource.setrlimit(resource.RLIMIT_AS, before)


def run(script, *, modules=(), drawing=None, save=None, render=None, workdir=None, extra_args=(), stdin=None,
        launcher=(), env=None, program=None):
    """Runs cadhost (or another copy of it, the program) with the script (a
    text) in a working folder whose acad.rx lists the modules; save and
    render name files in that folder. A launcher (xvfb-run and its
    arguments) comes before the program. The staged host and modules, the
    test modules and a staged drawing are taken from this process's own
    application folder (own_path)."""
    work = pathlib.Path(workdir or tempfile.mkdtemp(prefix="cadhost-e2e-"))
    work.mkdir(parents=True, exist_ok=True)
    (work / "acad.rx").write_text("".join(own_path(m) + "\n" for m in modules), encoding="utf-8")
    args = list(launcher) + [own_path(program or CADHOST)]
    if program is None:
        env = own_libraries(env)
    if script is not None:
        (work / "run.scr").write_text(script, encoding="utf-8")
        args += ["--script", "run.scr"]
    if save:
        args += ["--save", save]
    if render:
        args += ["--render", render]
    args += list(extra_args)
    if drawing:
        # A staged drawing opens from the own copy: an open drawing gets a
        # lock note beside it, which must not land in the build folder.
        args.append(own_path(drawing))
    completed = subprocess.run(args, cwd=work, capture_output=True, timeout=300, env=env,
                               input=stdin.encode("utf-8") if stdin is not None else None)
    return Run(work, completed)


# The folders whose files find their application folder two levels above
# themselves: the staged application folder (its modules and host in Sys18)
# and the test modules (build/tests/modules, build/tests/modules/stubs).
STAGED_APP = pathlib.Path(os.path.abspath(CADHOST)).parent.parent
TEST_MODULES = pathlib.Path(os.path.abspath(PROBE_MODULE)).parent if PROBE_MODULE else None
_own_root = None


def own_root():
    """This test process's own copy of the staged application folder
    (app/) and of the test modules (tests/modules/), so that the settings,
    reports and databases the modules write beside themselves meet no other
    test process and never land in the build folder. Programs and libraries
    are linked, the rest copied; made on first use, removed at exit."""
    global _own_root
    if _own_root is None:
        # Named by the process, not by tempfile's sequence, so that the
        # scratch folders a test makes keep their names (output-guard.py).
        root = pathlib.Path(tempfile.gettempdir()) / f"cadhost-own-{os.getpid()}"
        shutil.rmtree(root, ignore_errors=True)
        root.mkdir(parents=True)
        shutil.copytree(STAGED_APP, root / "app", copy_function=_link_binary, symlinks=True,
                        ignore=shutil.ignore_patterns("OstrelWeakCurrent.ini", "Output"))
        if TEST_MODULES:
            shutil.copytree(TEST_MODULES, root / "tests" / "modules", copy_function=_link_binary)
        atexit.register(shutil.rmtree, root, True)
        _own_root = root
    return _own_root


def _link_binary(source, target):
    """Links a program or library (never written by a run), copies any
    other file (settings and databases a run may change in place)."""
    if source.endswith(".so") or os.access(source, os.X_OK):
        try:
            os.link(source, target)
            return target
        except OSError:
            pass
    return shutil.copy2(source, target)


def own_path(path):
    """The path (a text) of a staged or test module or program in this
    process's own application folder (own_root); any other path as it is,
    a link in another folder too (a module finds its application folder
    from the path it was loaded by)."""
    absolute = pathlib.Path(os.path.abspath(path))
    for folder, own in ((STAGED_APP, "app"), (TEST_MODULES, "tests/modules")):
        if folder and absolute.is_relative_to(folder):
            return str(own_root() / own / absolute.relative_to(folder))
    return str(path)


def own_libraries(env):
    """The environment (None: this process's) for the staged host run from
    the own application folder: its libraries found first, so a test
    module's libraries load from there and not from the staged folder its
    run path names (the staged programs and modules look beside themselves
    only)."""
    env = dict(os.environ if env is None else env)
    release = own_root() / "app" / pathlib.Path(CADHOST).parent.name
    env["LD_LIBRARY_PATH"] = os.pathsep.join(filter(None, [str(release), env.get("LD_LIBRARY_PATH")]))
    return env


def run_staged(*args, timeout=300):
    """Runs the staged host in its release folder, where the staged acad.rx
    loads the staged modules, as a user starts it: this process's own copy
    of that folder (own_root). Answers the completed process."""
    release = pathlib.Path(own_path(CADHOST)).parent
    return subprocess.run([str(release / pathlib.Path(CADHOST).name), *map(str, args)], cwd=release,
                          capture_output=True, timeout=timeout, env=own_libraries(None))


# Colours as --render draws them on its white paper by default: those too
# light to read there come out darker in their hue (docs/host.md, Rendering).
ON_PAPER = {0xFFFF00: 0x9A9A00, 0x00FF00: 0x00AD00, 0x00FFFF: 0x00A6A6}


def on_paper(colour):
    """The colour of an entity's colour (0xRRGGBB) in a --render picture."""
    return ON_PAPER.get(colour, colour)


def copy_app(prefix="cadhost-app-"):
    """A scratch copy of the staged application folder (WCS_APP_DIR) for a
    run whose commands write into it (settings, the project database's last
    use of a device), so that runs side by side never share them; the
    settings of earlier runs stay out."""
    import shutil

    app = pathlib.Path(tempfile.mkdtemp(prefix=prefix)) / "app"
    shutil.copytree(os.environ.get("WCS_APP_DIR", "app"), app,
                    ignore=shutil.ignore_patterns("OstrelWeakCurrent.ini", "Output"))
    return app


# Where the tests leave the drawings and pictures that the docs show
# (docs/pictures.txt, tools/doc-pictures.py).
PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"


def picture_drawing(name):
    """Where a run saves the drawing NAME that the docs' pictures are drawn
    from, what an earlier run of the suite left there gone: a save onto a
    file that is not the drawing's own asks first, and a script's then fails."""
    PICTURES.mkdir(parents=True, exist_ok=True)
    path = PICTURES / name
    path.unlink(missing_ok=True)
    return path


def large_drawing(path, lines):
    """A drawing of many lines, written straight as a drawing file."""
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write("0\nSECTION\n2\nENTITIES\n")
        for n in range(lines):
            out.write(f"0\nLINE\n8\n0\n10\n{n}\n20\n0\n30\n0\n11\n{n}\n21\n100\n31\n0\n")
        out.write("0\nENDSEC\n0\nEOF\n")


def entity_groups(path):
    """(DXF name, [(code, text)]) of every entity of the ENTITIES section, in
    order (the drawing files are in GBK); custom entities too, which ezdxf
    reads without their layers."""
    lines = pathlib.Path(path).read_bytes().decode("gbk", "replace").splitlines()
    pairs = [(lines[i].strip(), lines[i + 1].strip()) for i in range(0, len(lines) - 1, 2)]
    start = pairs.index(("2", "ENTITIES"))
    found = []
    for code, value in pairs[start + 1:]:
        if code == "0":
            if value == "ENDSEC":
                break
            found.append((value, []))
        else:
            found[-1][1].append((code, value))
    return found


# Group codes whose value is a handle or a reference to one.
HANDLE_CODES = {"5", "105", "390", "1005"} | {str(code) for code in range(320, 370)}


def renumbered(drawing):
    """The entities as lines of group code and value, each handle replaced
    by its rank of first appearance: two drawings made alike compare equal
    whatever handles their objects got."""
    ranks = {}
    lines = []
    for name, groups in entity_groups(drawing):
        lines.append(f"0 {name}")
        for code, value in groups:
            if code in HANDLE_CODES:
                value = "#%d" % ranks.setdefault(value, len(ranks))
            lines.append(f"{code} {value}")
    return lines


def layer_entities(path, layer):
    """DXF name -> group lists of the entities on the layer."""
    found = {}
    for name, groups in entity_groups(path):
        if ("8", layer) in groups:
            found.setdefault(name, []).append(groups)
    return found


def group(groups, code):
    """The first value of the group code."""
    return next(value for c, value in groups if c == code)


def xdata(groups, app):
    """The values of the application's XData block; None without one."""
    if ("1001", app) not in groups:
        return None
    block = groups[groups.index(("1001", app)) + 1:]
    end = next((i for i, (code, _) in enumerate(block) if code == "1001"), len(block))
    return [value for _, value in block[:end]]


def read_dxf(path):
    """The drawing as ezdxf's ordinary reader takes it; its audit must find
    nothing wrong."""
    import ezdxf

    doc = ezdxf.readfile(path)
    errors = [e.message for e in doc.audit().errors]
    assert not errors, f"{path}: {errors}"
    return doc


def librecad_pdf(drawing, folder):
    """The PDF LibreCAD (Debian's librecad) makes of the drawing in the
    folder, or None. It waits for an answer on a file it cannot read, hence
    the time limit."""
    pdf = pathlib.Path(folder) / (pathlib.Path(drawing).stem + ".pdf")
    try:
        subprocess.run(["librecad", "dxf2pdf", "-a", "-t", str(folder), str(drawing)], capture_output=True,
                       timeout=120, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"), check=True)
    except (subprocess.SubprocessError, OSError):
        return None
    return pdf if pdf.exists() and pdf.stat().st_size > 0 else None


def png_colours(path):
    """How many pixels of each colour (0xRRGGBB) an 8-bit RGB or RGBA PNG
    holds; enough of a reader to look at what the host renders."""
    import collections

    counts = collections.Counter()
    for row in png_pixels(path):
        counts.update(row)
    return counts


def png_pixels(path):
    """The rows of an 8-bit RGB or RGBA PNG, top first, each a list of its
    pixels' colours (0xRRGGBB)."""
    import struct
    import zlib

    data = pathlib.Path(path).read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG file"
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour_type in (2, 6) and interlace == 0, "unsupported PNG layout"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    channels = 3 if colour_type == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        line = bytearray(raw[start + 1:start + 1 + stride])
        _unfilter(raw[start], line, previous, channels)
        rows.append([(line[x] << 16) | (line[x + 1] << 8) | line[x + 2] for x in range(0, stride, channels)])
        previous = line
    return rows


def _unfilter(kind, line, previous, bpp):
    for i in range(len(line)):
        left = line[i - bpp] if i >= bpp else 0
        up = previous[i]
        upper_left = previous[i - bpp] if i >= bpp else 0
        if kind == 1:
            line[i] = (line[i] + left) & 0xFF
        elif kind == 2:
            line[i] = (line[i] + up) & 0xFF
        elif kind == 3:
            line[i] = (line[i] + (left + up) // 2) & 0xFF
        elif kind == 4:
            p = left + up - upper_left
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - upper_left)
            predictor = left if pa <= pb and pa <= pc else up if pb <= pc else upper_left
            line[i] = (line[i] + predictor) & 0xFF
