#!/usr/bin/env python3
"""kalvo-plot on charts made by hand, as a hostile user would make them: titles
and names are drawn as the text they are and the SVG stays well-formed XML (no
element of theirs, whatever they hold); texts, the chart and its pieces are
bounded, each refusal one line with status 2; an axis is drawn with labels that
differ, never "nan" or "inf", or refused; OUT must be a file (a FIFO used to
hang it); file names on stderr show their control characters inert.

    plot_check.py KALVO_PLOT KALVO_BATCH
"""
import json
import math
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

plot = str(Path(sys.argv[1]).resolve())
batch = str(Path(sys.argv[2]).resolve())
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def chart(x=(3, 6), ys=((2.1, 3.0),), x_title="XT", y_title="YT", names=None):
    names = names or [f"curve {k}" for k in range(len(ys))]
    curves = [{"trajectory": 1 + k % 5, "family": 0, "name": n, "y": list(y)} for k, (n, y) in enumerate(zip(names, ys))]
    return {"format": "kalvo-chart", "version": 1, "x_title": x_title, "y_title": y_title, "x": list(x),
            "families": 1, "curves": curves}


def draw(doc, out, chart_name="-"):
    """kalvo-plot on the document (a dict, or bytes as they are) given on stdin."""
    text = doc if isinstance(doc, bytes) else json.dumps(doc).encode()
    # A reader that stops early (too much input) is no error of the writer's here.
    return subprocess.run([plot, "--", chart_name, str(out)], input=text, capture_output=True, timeout=120)


def texts(svg):
    """The SVG parsed as XML: its root and the text of each <text> element."""
    root = ET.parse(svg).getroot()
    return root, ["".join(e.itertext()) for e in root.iter() if e.tag.endswith("}text") or e.tag == "text"]


def refused(r, line, status, what):
    check(r.returncode == status, f"{what}: status {r.returncode}, {r.stderr!r}")
    check(r.stderr.decode() == line + "\n", f"{what}: {r.stderr!r}, expected {line!r}")
    check(r.stdout == b"", f"{what}: wrote on stdout")


def numbers(labels):
    """The labels that are numbers, read in the Russian form."""
    found = []
    for t in labels:
        s = "".join(t.split()).replace("\u00a0", "").replace("\u202f", "").replace(",", ".")
        try:
            found.append(float(s))
        except ValueError:
            pass
    return found


hostile = ["<script>alert(1)</script>", "a & b &amp; c", "x ]]> y", "\"q\" 'a'", "</title></svg>",
           "&#x3c;svg&#62;", "<![CDATA[ x ]]>", "<!-- c -->"]

with tempfile.TemporaryDirectory() as tmp:
    tmp = Path(tmp)
    svg = tmp / "c.svg"

    def tags(root):
        return sorted({e.tag for e in root.iter()})

    # Titles and names: drawn as they are, in an SVG that parses, with no element
    # of theirs (the elements are those of plain texts); the y title is the
    # document's title too.
    check(draw(chart(), svg).returncode == 0, "a plain chart")
    plain = tags(texts(svg)[0])
    for s in hostile:
        for place in ("x_title", "y_title", "name"):
            what = f"{place} {s!r}"
            doc = chart(names=[s]) if place == "name" else chart(**{place: s})
            r = draw(doc, svg)
            check(r.returncode == 0, f"{what}: status {r.returncode}, {r.stderr!r}")
            try:
                root, shown = texts(svg)
            except ET.ParseError as e:
                check(False, f"{what}: not XML: {e}")
                continue
            check(tags(root) == plain, f"{what}: elements {tags(root)}")
            check(s in shown, f"{what}: drawn as {shown}")
            if place == "y_title":
                title = root.find("{http://www.w3.org/2000/svg}title")
                check(title is not None and title.text == s, f"{what}: the document's title")
    r = draw(chart(x_title=hostile[0], names=hostile[1:2]), tmp / "c.png")
    check(r.returncode == 0 and (tmp / "c.png").read_bytes().startswith(b"\x89PNG"), f"PNG: {r.stderr!r}")

    # Characters that are no text in a title or name, and texts beyond 1000
    # characters (a title of 10 MB took over 8 GB and two minutes).
    for ch in ("\u0000", "\u0001", "\t", "\n", "\u001b", "\u007f"):
        for place, where in (("x_title", "x_title"), ("y_title", "y_title"), ("name", "a curve's name")):
            doc = chart(names=["a" + ch]) if place == "name" else chart(**{place: "a" + ch})
            refused(draw(doc, svg), f"kalvo-plot: '-': {where} holds a control character", 2, f"{place} {ch!r}")
    for ch in ("\ufffe", "\uffff"):
        refused(draw(chart(y_title=ch), svg), "kalvo-plot: '-': y_title holds U+FFFE or U+FFFF, which is not a character",
                2, f"y_title {ch!r}")
    svg.unlink(missing_ok=True)
    refused(draw(chart(x_title="в" * 5_000_000), svg), "kalvo-plot: '-': x_title is longer than 1000 characters", 2,
            "a 10 MB title")
    refused(draw(chart(names=["в" * 1001]), svg), "kalvo-plot: '-': a curve's name is longer than 1000 characters",
            2, "a name of 1001 letters")
    check(not svg.exists(), "a refused chart was drawn")
    r = draw(chart(x_title="в" * 1000, y_title="ж" * 1000, names=["ы" * 1000]), svg)
    check(r.returncode == 0, f"titles of 1000 letters: {r.stderr!r}")

    # The chart itself: more than 64 MiB of text (an endless one too), more than
    # a million values, more than 2 000 pieces of curves.
    too_much = b" " * (64 << 20) + json.dumps(chart()).encode()
    refused(draw(too_much, svg), "kalvo-plot: '-': larger than 64 MiB, more than a chart can hold", 2, "64 MiB")
    r = subprocess.run([plot, "/dev/zero", str(svg)], capture_output=True, timeout=120)
    refused(r, "kalvo-plot: '/dev/zero': larger than 64 MiB, more than a chart can hold", 2, "/dev/zero")
    n = 200_001
    refused(draw(chart(x=range(n), ys=[[1] * n] * 4), svg),
            "kalvo-plot: '-': more than 1000000 values (abscissas and curve values together)", 2, "1 000 005 values")
    gappy = [v if k % 2 == 0 else None for k, v in enumerate([1.5] * 1000)]  # 500 pieces a curve
    r = draw(chart(x=range(1000), ys=[gappy] * 4), svg)
    check(r.returncode == 0, f"2000 pieces: {r.stderr!r}")
    refused(draw(chart(x=range(1000), ys=[gappy] * 4 + [[None] * 999 + [2]]), svg),
            "kalvo-plot: '-': more than 2000 pieces of curves to draw (a gap ends a piece)", 2, "2001 pieces")

    # Axes that Qt Charts cannot draw are refused...
    huge, tiny = 1.7e308, 5e-324
    for x, ys, line in (
            ([-huge, huge], [[1, 2]], "the abscissas reach beyond ±1e300 and cannot be drawn"),
            ([1e308, huge], [[1, 2]], "the abscissas reach beyond ±1e300 and cannot be drawn"),
            ([1, 2], [[1e300, 1e300]], "the curves' values reach beyond ±1e300 and cannot be drawn"),
            ([tiny, tiny], [[1, 2]], "the abscissas span 1e-12 or less and cannot be drawn"),
            ([0, 1e-12], [[1, 2]], "the abscissas span 1e-12 or less and cannot be drawn"),
            ([1, 2], [[1e-13, None]], "the curves' values span 1e-12 or less and cannot be drawn")):
        refused(draw(chart(x=x, ys=ys), svg), "kalvo-plot: '-': " + line, 2, f"axes {x} {ys}")
    # ...and the rest drawn, titled, with labels that differ and are numbers.
    for x, ys in (([1, 1 + 2 ** -52], [[1000, 2000]]), ([5, 5.0000000001], [[1000, 2000]]),
                  ([1, 1.000001], [[1000, 2000]]), ([7], [[1500]]), ([1e6, 1e6 + 1e-8], [[1000, 2000]]),
                  ([-1e300, 1e300], [[1000, 2000]]), ([0, 1e-11], [[None, None]]), ([3, 4], [[-1e299, 1e299]])):
        what = f"axes {x} {ys}"
        r = draw(chart(x=x, ys=ys), svg)
        check(r.returncode == 0, f"{what}: status {r.returncode}, {r.stderr!r}")
        _, shown = texts(svg)
        check("XT" in shown and "YT" in shown, f"{what}: an axis without its title: {shown}")
        check(not any("nan" in t.lower() or "inf" in t.lower() for t in shown), f"{what}: {shown}")
        labels = numbers(shown)
        check(len(labels) >= 4 and all(math.isfinite(v) for v in labels), f"{what}: labels {labels}")
        # Where both axes' labels cannot meet, every label differs from every other.
        if ys[0][0] == 1000:
            check(len(set(labels)) == len(labels), f"{what}: labels that repeat: {shown}")

    # OUT a FIFO (or one through a link) or a device: refused at once, nothing
    # opened; a folder still cannot be written.
    os.mkfifo(tmp / "p.svg")
    (tmp / "link.svg").symlink_to(tmp / "p.svg")
    (tmp / "null.png").symlink_to("/dev/null")
    (tmp / "d.svg").mkdir()
    for name in ("p.svg", "link.svg", "null.png"):
        try:
            r = draw(chart(), tmp / name)
        except subprocess.TimeoutExpired:
            check(False, f"{name}: hangs")
            continue
        refused(r, f"kalvo-plot: '{tmp / name}': is not a regular file (a FIFO or a device); give a file name", 1,
                name)
    refused(draw(chart(), tmp / "d.svg"), f"kalvo-plot: '{tmp / 'd.svg'}': cannot be written", 1, "a folder")

    # File names with control characters: one line, the characters shown inert.
    for args, line, status in (
            (["no\nsuch\x1b[31m.json", str(tmp / "o.svg")], "'no\\nsuch\\x1b[31m.json': cannot be read", 2),
            (["-", str(tmp / "missing" / "x\ty.svg")], f"'{tmp}/missing/x\\ty.svg': cannot be written", 1),
            (["-", "a\rb.pdf"], "'a\\rb.pdf': the file name must end in .png or .svg", 2),
            (["-\x1b[2J", "-", "o.svg"], "unknown option '-\\x1b[2J' (kalvo-plot --help lists them)", 2)):
        r = subprocess.run([plot, *args], input=json.dumps(chart()).encode(), capture_output=True, timeout=120)
        refused(r, "kalvo-plot: " + line, status, repr(args))
    # kalvo-batch passes kalvo-plot's line on, the name in it once.
    r = subprocess.run([batch, "--data-dir", str(tmp), "--sweep", "Text19=3:12:3", "--columns", "Text61", "--plot",
                        "missing/a\nb.svg", "Command1", "ticks=10"], cwd=tmp, capture_output=True, timeout=120)
    refused_line = "kalvo-batch: --plot 'missing/a\\nb.svg': cannot be written\n"
    check(r.returncode == 1 and r.stderr.decode() == refused_line, f"kalvo-batch --plot: {r.stderr!r}")

for f in failures:
    print("FAIL:", f)
print("PASS" if not failures else f"{len(failures)} failures")
sys.exit(1 if failures else 0)
