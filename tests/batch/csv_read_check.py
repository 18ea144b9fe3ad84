#!/usr/bin/env python3
"""Reads every kind of CSV kalvo-batch writes the way a spreadsheet or a data
scientist does, in both forms ("," and "." / ";" and ","): with Python's csv
module and, where it is installed, pandas. Every row has the heading's width,
the headings are the readable ones with the names in brackets, numbers read as
numbers, and what was not measured is an empty cell (NaN in pandas), never 0.

    csv_read_check.py KALVO_BATCH
"""
import csv
import subprocess
import sys
import tempfile
from pathlib import Path

try:
    import pandas
except ImportError:  # the csv module's checks still run
    pandas = None

batch = str(Path(sys.argv[1]).resolve())
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def run(*args, cwd, stdout=None):
    subprocess.run([batch, *args], check=True, cwd=cwd, stdout=stdout or subprocess.DEVNULL)


def read(path, comma):
    raw = path.read_bytes()
    check(raw.startswith(b"\xef\xbb\xbf"), f"{path.name}: no byte order mark")
    check(b"\n" not in raw.replace(b"\r\n", b""), f"{path.name}: a line end without CR")
    with open(path, newline="", encoding="utf-8-sig") as f:
        rows = list(csv.reader(f, delimiter=";" if comma else ","))
    for n, row in enumerate(rows[1:], 2):
        check(len(row) == len(rows[0]), f"{path.name}:{n}: {len(row)} cells, heading {len(rows[0])}")
    return rows


def number(cell, comma):
    return float(cell.replace(",", ".") if comma else cell)


def frame(path, comma):
    """The file as pandas reads it, told only the locale's two characters."""
    if pandas is None:
        return None
    return pandas.read_csv(path, sep=";" if comma else ",", decimal="," if comma else ".")


with tempfile.TemporaryDirectory() as tmp:
    tmp = Path(tmp)
    for comma in (False, True):
        form = ["--decimal-comma"] if comma else []
        d = tmp / ("comma" if comma else "point")
        d.mkdir()

        # The trace of a run.
        trace = d / "trace.csv"
        run(*form, "--data-dir", str(d), "--trace", str(trace), "Check4=0", "Command1", "ticks=250", cwd=d)
        rows = read(trace, comma)
        check(rows[0][:3] == ["T, с [T]", "X1, м [X1]", "Y1, м [Y1]"] and len(rows[0]) == 21,
              f"{trace.name}: heading {rows[0][:3]}")
        check(len(rows) == 251, f"{trace.name}: {len(rows) - 1} rows, expected 250")
        for n, row in enumerate(rows[1:], 1):
            try:
                values = [number(c, comma) for c in row]
            except ValueError as e:
                failures.append(f"{trace.name}:{n + 1}: {e}")
                break
            if abs(values[0] - 0.005 * n) > 1e-9:
                failures.append(f"{trace.name}:{n + 1}: time {values[0]}")
                break
        if (t := frame(trace, comma)) is not None:
            check(list(t.columns[:2]) == ["T, с [T]", "X1, м [X1]"], f"pandas {trace.name}: {list(t.columns[:2])}")
            check(len(t) == 250 and all(k.kind == "f" for k in t.dtypes), f"pandas {trace.name}: {t.dtypes}")

        # A study: Xk = -12 is refused (end before the start), free motion never
        # arrives; both leave their travel times and indicators empty.
        study = d / "study.csv"
        with open(study, "wb") as out:
            run(*form, "--data-dir", str(d), "--sweep", "Xk=-12:12:12", "--columns",
                "T1,Tk[5],IndmV[2],Text4,messages", "start", "ticks=2000", cwd=d, stdout=out)
        rows = read(study, comma)
        check(rows[0] == ["Xк, м [Xk]", "T1, с [T1]", "T5, с [Tk[5]]", "m1 * V (2), кг*м [IndmV[2]]",
                          "C1, н/м [Text4]", "сообщения [messages]"], f"{study.name}: heading {rows[0]}")
        check(len(rows) == 4, f"{study.name}: {len(rows) - 1} rows")
        refused, middle, last = rows[1], rows[2], rows[3]
        check(refused[1:4] == ["", "", ""] and refused[5] != "", f"{study.name}: refused row {refused}")
        check(middle[2] == "" and last[2] == "", f"{study.name}: free motion arrived? {middle}, {last}")
        check(number(last[1], comma) > 0 and number(last[3], comma) > 0, f"{study.name}: last row {last}")
        if (s := frame(study, comma)) is not None:
            check(s["T5, с [Tk[5]]"].isna().all(), f"pandas {study.name}: T5 {list(s['T5, с [Tk[5]]'])}")
            check(s["T1, с [T1]"].isna().tolist() == [True, False, False], f"pandas {study.name}: T1")
            check(s["T1, с [T1]"].dtype.kind == "f", f"pandas {study.name}: T1 is {s['T1, с [T1]'].dtype}")
            check(s["Xк, м [Xk]"].tolist() == [-12, 0, 12], f"pandas {study.name}: Xk {list(s['Xк, м [Xk]'])}")

        # The same study in two shards, merged: the whole study's bytes.
        parts = []
        for k in range(2):
            part = d / f"part{k}"
            part.mkdir()
            with open(part / "rows.csv", "wb") as out:
                run(*form, "--data-dir", str(part), "--shard", f"{k}/2", "--sweep", "Xk=-12:12:12", "--columns",
                    "T1,Tk[5],IndmV[2],Text4,messages", "start", "ticks=2000", cwd=d, stdout=out)
            parts.append(str(part / "rows.csv"))
        run("merge", str(d / "merged.csv"), *reversed(parts), "--data-dir", str(d / "part0"), cwd=d)
        check((d / "merged.csv").read_bytes() == study.read_bytes(), "merged shards differ from the whole study")

        # The data file of several runs as one table.
        logs = d / "logs"
        logs.mkdir()
        for actions in (["Text57=1", "Check6=1", "Command1", "ticks=4"], ["Command1", "ticks=2"],
                        ["Text57=1", "Check6=1", "Text10=5", "Command1", "ticks=3"]):
            run(*form, "--data-dir", str(logs), *actions, cwd=d)
        for comma_out in (False, True):
            table = d / f"data-{'comma' if comma_out else 'point'}.csv"
            run("dat2csv", str(logs / "kalvo.dat"), str(table), *(["--decimal-comma"] if comma_out else []), cwd=d)
            rows = read(table, comma_out)
            check(rows[0][0] == "прогон [run]" and rows[0][11] == "i" and len(rows[0]) == 20,
                  f"{table.name}: heading {rows[0]}")
            check({r[0] for r in rows[1:]} == {"1", "3"}, f"{table.name}: runs {[r[0] for r in rows[1:]]}")
            check(all(number(r[6], comma_out) == (9 if r[0] == "1" else 5) for r in rows[1:]),
                  f"{table.name}: Yn per run {[r[6] for r in rows[1:]]}")
            if (t := frame(table, comma_out)) is not None:
                check(all(k.kind in "if" for k in t.dtypes), f"pandas {table.name}: {t.dtypes.tolist()}")
                per_run = {int(run): sum(r[0] == run for r in rows[1:]) for run in ("1", "3")}
                check(t.groupby("прогон [run]").size().to_dict() == per_run,
                      f"pandas {table.name}: {t.groupby('прогон [run]').size().to_dict()} against {per_run}")
                check(t["Yn, м [Yn]"].tolist() == [9.0 if r == 1 else 5.0 for r in t["прогон [run]"]],
                      f"pandas {table.name}: Yn {t['Yn, м [Yn]'].tolist()}")

for f in failures:
    print(f)
print("pandas:", "used" if pandas else "not installed")
sys.exit(1 if failures else 0)
