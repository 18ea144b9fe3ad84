#!/usr/bin/env python3
"""The catalogue's English for the programs that run without Qt's catalogues.

kalvo-batch (CSV headings), kalvo-plot (the chart's titles) and the page (its
messages, legends and notes) show the core's texts in English from the same
entries the window looks up: context CoreText of kalvo_en.ts. This writes them
as a C++ table, Russian and English, sorted by the Russian.
"""
import argparse
import pathlib
import xml.etree.ElementTree as ET


def cxx(text):
    """A C++ string literal of the UTF-8 text, every byte outside ASCII escaped."""
    out = []
    for byte in text.encode("utf-8"):
        ch = chr(byte)
        if ch in '"\\':
            out.append("\\" + ch)
        elif 32 <= byte < 127:
            out.append(ch)
        else:
            out.append(f"\\{byte:03o}")
    return '"' + "".join(out) + '"'


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ts", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    pairs = {}
    for context in ET.parse(args.ts).getroot().iter("context"):
        if context.findtext("name") != "CoreText":
            continue
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            if translation is None or translation.get("type") in ("unfinished", "obsolete", "vanished"):
                continue
            pairs[source] = translation.text or ""
    lines = ["// Made by translations/english_table.py from kalvo_en.ts; not edited by hand."]
    lines += [f"{{{cxx(ru)}, {cxx(en)}}}," for ru, en in sorted(pairs.items(), key=lambda p: p[0].encode())]
    out = pathlib.Path(args.out)
    text = "\n".join(lines) + "\n"
    if not out.exists() or out.read_text(encoding="utf-8") != text:
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
