"""Running cadhost on a script in a scratch working folder, for the
end-to-end tests (run with /usr/bin/python3, which has ezdxf)."""

import os
import pathlib
import subprocess
import tempfile

CADHOST = os.environ["CADHOST"]
PROBE_MODULE = os.environ.get("PROBE_MODULE", "")
SOURCE_DIR = pathlib.Path(os.environ.get("WCS_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))


class Run:
    def __init__(self, workdir, completed):
        self.workdir = pathlib.Path(workdir)
        self.code = completed.returncode
        self.out = completed.stdout.decode("utf-8")
        self.err = completed.stderr.decode("utf-8", "replace")

    def path(self, name):
        return self.workdir / name


def run(script, *, modules=(), drawing=None, save=None, render=None, workdir=None, extra_args=(), stdin=None):
    """Runs cadhost with the script (a text) in a working folder whose
    acad.rx lists the modules; save and render name files in that folder."""
    work = pathlib.Path(workdir or tempfile.mkdtemp(prefix="cadhost-e2e-"))
    work.mkdir(parents=True, exist_ok=True)
    (work / "acad.rx").write_text("".join(m + "\n" for m in modules), encoding="utf-8")
    args = [CADHOST]
    if script is not None:
        (work / "run.scr").write_text(script, encoding="utf-8")
        args += ["--script", "run.scr"]
    if save:
        args += ["--save", save]
    if render:
        args += ["--render", render]
    args += list(extra_args)
    if drawing:
        args.append(drawing)
    completed = subprocess.run(args, cwd=work, capture_output=True, timeout=300,
                               input=stdin.encode("utf-8") if stdin is not None else None)
    return Run(work, completed)


def read_dxf(path):
    """The drawing as ezdxf reads it. The host writes non-ASCII characters as
    \\U+XXXX; they are decoded first, because ezdxf 0.18 refuses such
    sequences in the layer names it copies to the end markers of block
    references with attributes."""
    import io
    import re
    import ezdxf

    text = pathlib.Path(path).read_text(encoding="ascii")
    decoded = re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), text)
    return ezdxf.read(io.StringIO(decoded))
