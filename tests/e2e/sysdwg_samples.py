"""Runs a system-drawing sample of samples/sysdwg/ in a copy of the
application folder (the device pickers stamp the project database), saves
the drawing, renders it alone to PNG, then opens the saved drawing again
and renders it to PDF. The picture of the run that docs/ shows goes to the
build's pictures/ as sysdwg-<name>.png (docs/pictures.txt); a drawing too
wide to read at the page's width is rendered there at a size of its own,
which the page shows in slices."""

import os
import pathlib
import shutil

from e2e_support import SOURCE_DIR
from test_plan_devices import copy_app, run

PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"
# Picture sizes of the samples whose drawings are much wider than high.
WIDE_PICTURES = {"pds-railway": "4800,330"}


def sample_app(prepare=lambda app: None):
    """A copy of the application folder for a sample run: a project database
    of its own (the device pickers stamp it) and an Output folder; prepare
    may change it first."""
    app = copy_app()
    staged = (app / "Database").resolve()
    if (app / "Database").is_symlink():
        (app / "Database").unlink()
        shutil.copytree(staged, app / "Database")
    (app / "Output").mkdir(exist_ok=True)
    prepare(app)
    return app


def run_sample(name, layer, edit=lambda script: script, prepare=lambda app: None, shown=False):
    """The sample, edited, run in an application folder that prepare may
    change first; answers the application folder, the two runs, the saved
    drawing, its PNG and its PDF. A run shown in docs/ leaves its picture in
    the build's pictures/."""
    app = sample_app(prepare)
    out = app.parent
    script = edit((SOURCE_DIR / "samples" / "sysdwg" / f"{name}.scr").read_text(encoding="utf-8"))
    drawn, picture, pdf = out / f"{name}.dxf", out / f"{name}.png", out / f"{name}.pdf"
    done = run(app, script, "--save", drawn, "--render", picture, "--render-layer", layer)
    again = run(app, f"open\n{drawn}\n", "--render", pdf, "--render-layer", layer)
    if shown and done[0] == 0:
        PICTURES.mkdir(parents=True, exist_ok=True)
        shown = PICTURES / f"sysdwg-{name}.png"
        if name in WIDE_PICTURES:
            run(app, f"open\n{drawn}\n", "--render", shown, "--render-layer", layer,
                "--render-size", WIDE_PICTURES[name])
        else:
            shutil.copy(picture, shown)
    return app, done, again, drawn, picture, pdf
