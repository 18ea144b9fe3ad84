#!/usr/bin/env python3
"""Reads kalvo-batch's --trace the way a spreadsheet does, with Python's csv module:
every row has the header's width and every cell is a number."""
import csv
import subprocess
import sys
import tempfile
from pathlib import Path

batch = sys.argv[1]
failures = []
with tempfile.TemporaryDirectory() as tmp:
    for comma in (False, True):
        trace = Path(tmp) / ("comma.csv" if comma else "point.csv")
        args = [batch, "--data-dir", tmp, "--trace", str(trace), "Check4=0", "Command1", "ticks=250"]
        if comma:
            args.insert(1, "--decimal-comma")
        subprocess.run(args, check=True, stdout=subprocess.DEVNULL)
        with open(trace, newline="", encoding="ascii") as f:
            rows = list(csv.reader(f, delimiter=";" if comma else ","))
        header, body = rows[0], rows[1:]
        if header[:2] != ["T [s]", "X1 [m]"] or len(header) != 21:
            failures.append(f"{trace.name}: header {header}")
        if len(body) != 250:
            failures.append(f"{trace.name}: {len(body)} rows, expected 250")
        for n, row in enumerate(body, 2):
            if len(row) != len(header):
                failures.append(f"{trace.name}:{n}: {len(row)} cells")
                break
            try:
                values = [float(c.replace(",", ".") if comma else c) for c in row]
            except ValueError as e:
                failures.append(f"{trace.name}:{n}: {e}")
                break
            if abs(values[0] - 0.005 * (n - 1)) > 1e-9:
                failures.append(f"{trace.name}:{n}: time {values[0]}")
                break
for f in failures:
    print(f)
sys.exit(1 if failures else 0)
