"""Runs a system-drawing sample of samples/sysdwg/ in a copy of the
application folder (the device pickers stamp the project database), saves
the drawing, renders it alone to PNG, then opens the saved drawing again
and renders it to PDF."""

import shutil

from e2e_support import SOURCE_DIR
from test_plan_devices import copy_app, run


def run_sample(name, layer, edit=lambda script: script, prepare=lambda app: None):
    """The sample, edited, run in an application folder that prepare may
    change first; answers the application folder, the two runs, the saved
    drawing, its PNG and its PDF."""
    app = copy_app()
    staged = (app / "Database").resolve()
    if (app / "Database").is_symlink():
        (app / "Database").unlink()
        shutil.copytree(staged, app / "Database")
    (app / "Output").mkdir(exist_ok=True)
    prepare(app)
    out = app.parent
    script = edit((SOURCE_DIR / "samples" / "sysdwg" / f"{name}.scr").read_text(encoding="utf-8"))
    drawn, picture, pdf = out / f"{name}.dxf", out / f"{name}.png", out / f"{name}.pdf"
    done = run(app, script, "--save", drawn, "--render", picture, "--render-layer", layer)
    again = run(app, f"open\n{drawn}\n", "--render", pdf, "--render-layer", layer)
    return app, done, again, drawn, picture, pdf
