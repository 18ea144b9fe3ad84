#!/usr/bin/env python3
"""Puts the page together: build-web/kalvo.html, one file holding everything.

The form is the main window's own (src/ui/main_window.ui): its layouts become
CSS grids and flex boxes, its widgets HTML controls under the same names
(Text19, Check6, Option5, Command1), its captions and tooltips as they stand.
The buttons' tooltips come from src/ui/control_tips.h, the manual from
src/ui/manual_text.cpp, the examples from examples/*.kalvo, their English
from translations/kalvo_en.ts; the program is the
emscripten build with its WebAssembly inside (SINGLE_FILE). Nothing is fetched
when the page opens.
"""
import argparse
import html
import json
import pathlib
import re
import xml.etree.ElementTree as ET


def esc(text):
    return html.escape(text or "", quote=True)


def prop(widget, name):
    """A property's text, number or set, as the .ui holds it."""
    p = widget.find(f"property[@name='{name}']")
    if p is None or len(p) == 0:
        return None
    return p[0].text


def size_prop(widget, name):
    p = widget.find(f"property[@name='{name}']/size")
    if p is None:
        return None
    return int(p.find("width").text), int(p.find("height").text)


class Form:
    """The .ui form as HTML."""

    def __init__(self, tips):
        self.tips = tips

    def title_attr(self, widget):
        name = widget.get("name")
        tip = self.tips.get(name) or prop(widget, "toolTip")
        return f' title="{esc(tip)}"' if tip else ""

    def widget(self, w):
        cls, name = w.get("class"), w.get("name")
        text = prop(w, "text")
        attrs = f'id="{esc(name)}"{self.title_attr(w)}'
        if cls == "QLabel":
            align = prop(w, "alignment") or ""
            right = ' class="right"' if "AlignRight" in align else ""
            return f"<span {attrs}{right}>{esc(text)}</span>"
        if cls == "kalvo::NumberField":
            style = ""
            low, high = size_prop(w, "minimumSize"), size_prop(w, "maximumSize")
            if low and low[0]:
                style += f"--w:{low[0] + 4}px;"
            if high and high[0] < 10000:
                style += f"max-width:{high[0]}px;"
            return (f'<input type="text" class="field" {attrs} autocomplete="off" spellcheck="false"'
                    f' style="{style}">')
        if cls == "QCheckBox":
            caption = f"<span>{esc(text)}</span>" if text else ""
            return f'<label class="check"{self.title_attr(w)}><input type="checkbox" id="{esc(name)}">{caption}</label>'
        if cls == "QRadioButton":
            return (f'<label class="option"><input type="radio" id="{esc(name)}" name="{{frame}}">'
                    f"<span>{esc(text)}</span></label>")
        if cls == "QPushButton":
            return f'<button type="button" {attrs}>{esc(text)}</button>'
        if cls == "QComboBox":
            items = "".join(f"<option>{esc(i.find('property/string').text)}</option>" for i in w.findall("item"))
            return f'<select {attrs}>{items}</select>'
        if cls == "kalvo::PictureWidget":
            return (f'<div class="picture" {attrs}><canvas class="drawing"></canvas>'
                    f'<canvas class="overlay"></canvas></div>')
        if cls == "QGroupBox":
            title = prop(w, "title")
            legend = f"<legend>{esc(title)}</legend>" if title and title.strip() else ""
            inner = "".join(self.layout(l) for l in w.findall("layout"))
            return f'<fieldset {attrs}>{legend}{inner.replace("{frame}", name)}</fieldset>'
        # A plain widget: its layout, or its children placed by the page's script.
        inner = "".join(self.layout(l) for l in w.findall("layout"))
        inner += "".join(self.widget(c) for c in w.findall("widget"))
        return f'<div {attrs} class="box">{inner}</div>'

    def item(self, item):
        for child in item:
            if child.tag == "widget":
                return self.widget(child)
            if child.tag == "layout":
                return self.layout(child)
            if child.tag == "spacer":
                return '<div class="spacer"></div>'
        return ""

    def layout(self, l):
        cls, name = l.get("class"), l.get("name")
        items = l.findall("item")
        if cls == "QGridLayout":
            cells = []
            for it in items:
                r, c = int(it.get("row")), int(it.get("column"))
                rs, cs = int(it.get("rowspan", 1)), int(it.get("colspan", 1))
                cells.append(f'<div class="cell" style="grid-row:{r + 1}/span {rs};grid-column:{c + 1}/span {cs}">'
                             f"{self.item(it)}</div>")
            return f'<div class="grid" id="{esc(name)}">{"".join(cells)}</div>'
        stretch = (l.get("stretch") or "").split(",")
        kind = "hbox" if cls == "QHBoxLayout" else "vbox"
        parts = []
        for k, it in enumerate(items):
            grow = stretch[k] if k < len(stretch) and stretch[k] else "0"
            parts.append(f'<div class="part" style="flex-grow:{grow}">{self.item(it)}</div>')
        return f'<div class="{kind}" id="{esc(name)}">{"".join(parts)}</div>'


def c_strings(source):
    """The adjacent C string literals of one argument, joined."""
    return "".join(bytes(s, "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")
                   for s in re.findall(r'"((?:[^"\\]|\\.)*)"', source))


def control_tips(text):
    """Each control's tooltip with its key, and the keys: {name: key}."""
    tips, keys = {}, {}
    for m in re.finditer(r'\{"(\w+)",\s*QT_TRANSLATE_NOOP\(\s*"kalvo",\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\)'
                         r'(?:,\s*"([^"]*)")?\}', text):
        name, tip, key = m.group(1), c_strings(m.group(2)), m.group(3)
        tips[name] = f"{tip} ({key})" if key else tip
        if key:
            keys[name] = key
    return read_whole("control_tips.h", tips, len(re.findall(r'\{"\w+",', text))), keys


def read_whole(source, found, entries):
    """A table read in part would leave controls without their texts: stop."""
    if len(found) != entries:
        raise SystemExit(f"make_page.py: {source}: read {len(found)} of its {entries} entries")
    return found


def manual(text):
    found = [c_strings(m.group(1)).strip()
             for m in re.finditer(r'QT_TRANSLATE_NOOP\(\s*"Manual",\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\)', text)]
    return read_whole("manual_text.cpp", found, text.count('QT_TRANSLATE_NOOP("Manual"'))


def english(ts):
    """The catalogue's English by context and Russian source: the form's texts
    (MainWindow), the tooltips (kalvo), the manual, the examples, the core's."""
    out = {}
    for context in ET.parse(ts).getroot().iter("context"):
        table = out.setdefault(context.findtext("name"), {})
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is not None and translation.get("type") is None and translation.text:
                table[message.findtext("source") or ""] = translation.text
    return out


def examples(folder):
    return [{"file": p.name, "text": p.read_text(encoding="utf-8")} for p in sorted(folder.glob("*.kalvo"))]


# The page's script, in the order its parts build on each other: the globals,
# the pictures, the form, the dialogs, the study, the frame loop and the start.
SCRIPTS = ["program.js", "language.js", "pictures.js", "form.js", "dialogs.js", "description.js", "study.js", "energies.js", "lesson.js", "frames.js"]


def script_safe(text):
    return text.replace("</script", "<\\/script").replace("<!--", "<\\!--")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--source", required=True, type=pathlib.Path)
    ap.add_argument("--web", required=True, type=pathlib.Path)
    ap.add_argument("--program", required=True, type=pathlib.Path)
    ap.add_argument("--out", required=True, type=pathlib.Path)
    a = ap.parse_args()
    ui = a.source / "src/ui"
    tips, keys = control_tips((ui / "control_tips.h").read_text(encoding="utf-8"))
    root = ET.parse(ui / "main_window.ui").getroot()
    central = root.find("widget/widget[@name='centralwidget']")
    form = Form(tips).layout(central.find("layout"))
    texts = {"manual": manual((ui / "manual_text.cpp").read_text(encoding="utf-8")),
             "examples": examples(a.source / "examples"),
             "keys": keys,
             "english": english(a.source / "translations/kalvo_en.ts"),
             "title": prop(root.find("widget"), "windowTitle")}
    page = (a.web / "page.html").read_text(encoding="utf-8")
    parts = {
        "STYLE": (a.web / "page.css").read_text(encoding="utf-8"),
        "FORM": form,
        "TEXTS": script_safe(json.dumps(texts, ensure_ascii=False)),
        "PROGRAM": script_safe(a.program.read_text(encoding="utf-8")),
        "SCRIPT": script_safe("\n".join((a.web / "js" / name).read_text(encoding="utf-8") for name in SCRIPTS)),
    }
    out = re.sub(r"@@(\w+)@@", lambda m: parts[m.group(1)], page)
    a.out.write_text(out, encoding="utf-8")


if __name__ == "__main__":
    main()
