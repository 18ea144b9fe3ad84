#!/usr/bin/env python3
"""Runs every case of cases.py with several kalvo-batch programs and compares all
that each gives with what the first gives, byte for byte: stdout, stderr, exit
status and every file the run leaves in its folder (kalvo.dat, the trace, the
saved set-up; the --model JSON is stdout). Each program runs each case in a
folder of its own, at most --jobs at once. A difference names the case, the file
and the first line that differs.

    compare.py --examples DIR --out DIR --jobs N  NAME=COMMAND  NAME=COMMAND...
        [--env NAME=VAR=VALUE]...

COMMAND is split on blanks ("node build-wasm/kalvo-batch.js"); --env sets a
variable for one program's runs only (the native program with glibc's FMA paths
off). Exit status 0 when the outputs are the same, 1 when any differs.
"""
import argparse
import os
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from cases import all_cases  # noqa: E402

RUN_OUTPUTS = ["--model", "--data-dir", "data", "--trace", "trace.csv", "--save-setup", "saved.kalvo"]
STUDY_OUTPUTS = ["--data-dir", "data"]
TIMEOUT = 300  # s: a case that runs longer hangs


def run_case(command, env, folder, kind, args):
    folder.mkdir(parents=True)
    (folder / "data").mkdir()
    extra = RUN_OUTPUTS if kind == "run" else STUDY_OUTPUTS
    with open(folder / "stdout", "wb") as out, open(folder / "stderr", "wb") as err:
        try:
            status = subprocess.run(command + extra + args, cwd=folder, env=env, stdout=out, stderr=err,
                                    stdin=subprocess.DEVNULL, timeout=TIMEOUT).returncode
        except subprocess.TimeoutExpired:
            status = "timeout"
    (folder / "status").write_text(f"{status}\n")


def run_all(name, command, env, out, cases, jobs):
    root = out / name
    shutil.rmtree(root, ignore_errors=True)
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for f in [pool.submit(run_case, command, env, root / case, kind, args) for case, kind, args in cases]:
            f.result()
    return root


def files_of(folder):
    return sorted(str(p.relative_to(folder)) for p in folder.rglob("*") if p.is_file())


def first_difference(a, b):
    la, lb = a.split(b"\n"), b.split(b"\n")
    for i, (x, y) in enumerate(zip(la, lb)):
        if x != y:
            return f"line {i + 1}:\n      {x[:200].decode(errors='replace')}\n      {y[:200].decode(errors='replace')}"
    return f"{len(la)} lines against {len(lb)}"


def differences(case, a, b):
    fa, fb = files_of(a), files_of(b)
    if fa != fb:
        return [f"{case}: files {fa} against {fb}"]
    found = []
    for f in fa:
        da, db = (a / f).read_bytes(), (b / f).read_bytes()
        if da != db:
            found.append(f"{case}: {f} differs, {first_difference(da, db)}")
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--examples", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--jobs", type=int, default=8)
    parser.add_argument("--env", action="append", default=[], help="NAME=VAR=VALUE")
    parser.add_argument("programs", nargs="+", help="NAME=COMMAND, the first the reference")
    o = parser.parse_args()
    cases = all_cases(Path(o.examples).resolve())
    out = Path(o.out).resolve()
    roots = []
    for program in o.programs:
        name, command = program.split("=", 1)
        env = dict(os.environ)
        for e in o.env:
            target, var, value = e.split("=", 2)
            if target == name:
                env[var] = value
        # Each case runs in its own folder: the program's files by their whole paths.
        words = [str(Path(w).resolve()) if Path(w).is_file() else w for w in command.split()]
        roots.append(run_all(name, words, env, out, cases, o.jobs))
    if len(roots) < 2:
        parser.error("two programs at least")
    status = 0
    reference = o.programs[0].split("=", 1)[0]
    for program, root in zip(o.programs[1:], roots[1:]):
        name = program.split("=", 1)[0]
        found = []
        for case, _, _ in cases:
            found += differences(case, roots[0] / case, root / case)
        if found:
            print(f"{reference} and {name} differ in {len(found)} outputs:")
            print("\n".join(found))
            status = 1
        else:
            print(f"{reference} and {name}: {len(cases)} cases, every output the same")
    return status

if __name__ == "__main__":
    sys.exit(main())
