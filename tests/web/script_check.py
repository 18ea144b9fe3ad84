#!/usr/bin/env python3
"""The page's script holds no rule or text of its own: no Russian outside its
comments (its texts come from the program, Page::texts), and none of the
program's constants copied (they come through Page::constants or the page's
build). Each pattern names where the constant lives in C++.

    script_check.py WEB_DIR
"""
import pathlib
import re
import sys

COPIED = [
    (r"\b(?:<=?|<)\s*(?:21|19|12)\b", "the controls' counts (core/controls.h: kCheckBoxCount, kOptionButtonCount, kButtonCount)"),
    (r"\[\s*21\s*\+|\b21\s*\+\s*Number", "the options after the check boxes (kCheckBoxCount)"),
    (r"1\s*<<\s*(?:17|20)\b", "the calls a picture keeps (session/layout_rules.h: kPictureKeptCalls) or the largest set-up (io/setup_file.h)"),
    (r"\bSTRIDE\b|\+=\s*8\b", "the drawing calls' stride (web/web_surface.h: kStride)"),
    (r"\bcase\s+[0-5]\s*:", "the drawing calls' kinds (web/web_surface.h)"),
    (r"\[\s*7\s*,\s*2\s*\]|\[\s*13\s*,\s*3\s*\]", "the guide variants' pairs (session/layout_rules.h: kVariantPairs)"),
    (r">\s*600\b", "where lines grow thick (session/layout_rules.h: kThickLinesFrom)"),
    (r"maxAspect|2\.5\s*\*\s*height|OscY\d|OscX\d", "the oscillogram's frame and labels (session/layout_rules.h)"),
    (r"[\"']F[5-9][\"']|\bF[5-9]\s*:", "the keys (ui/control_tips.h, through the page's build)"),
    (r"margin\s*=\s*20\b|slack\s*=\s*12\b", "the legend's corners (session/layout_rules.h: placeLegend)"),
    (r"toPrecision\(12\)", "the study's values (study/sweep.h: buildAxis)"),
]


def code_lines(path):
    """Each line without its // comment (a // inside a string is kept)."""
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        out, quote, k = [], None, 0
        while k < len(line):
            c = line[k]
            if quote:
                if c == "\\":
                    out.append(line[k:k + 2])
                    k += 2
                    continue
                if c == quote:
                    quote = None
            elif c in "\"'`":
                quote = c
            elif line.startswith("//", k):
                break
            out.append(c)
            k += 1
        yield number, "".join(out)


def main():
    web = pathlib.Path(sys.argv[1])
    scripts = sorted(web.glob("*.js"))
    if not scripts:
        print(f"FAIL: no script in {web}")
        return 1
    failed = 0
    for script in scripts:
        for number, code in code_lines(script):
            if re.search("[\u0400-\u04ff]", code):
                print(f"FAIL: {script.name}:{number}: a Russian text of the script's own: {code.strip()}")
                failed += 1
            for pattern, origin in COPIED:
                if re.search(pattern, code):
                    print(f"FAIL: {script.name}:{number}: a copy of {origin}: {code.strip()}")
                    failed += 1
    if not failed:
        print(f"ok: {', '.join(s.name for s in scripts)}: no text and no constant of the program's copied")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
