#!/usr/bin/env bash
# Mutation testing: applies small mutations to the sources one at a time (an
# operator swapped, a constant changed, a term or an assignment dropped), builds
# the tests and runs them on each, and reports the mutants that no test kills.
#
#   scripts/mutate.sh [-n COUNT] [-j SLOTS] [-J JOBS] [-s SEED] [-o OUT] [-m MUTANTS] [PATH...]
#
#   -n COUNT  mutants to try, sampled at random (default 300), in equal shares
#             from the folders src/core, src/io, ... that PATH covers (a folder
#             with fewer sites than its share leaves the rest to the others)
#   -j SLOTS  mutants built and tested at the same time (default 3); each slot
#             has its own copy of the sources and its own build folder
#   -J JOBS   compile jobs of each slot's build (default 1)
#   -s SEED   the sample's seed (default 1): the same seed tries the same mutants
#   -o OUT    the working folder (default /tmp/kalvo-mutate-$USER); the results
#             are OUT/results.tsv, the survivors OUT/survivors.txt
#   -m MUTANTS  try these mutants instead of a sample: a mutants.tsv or a
#             survivors.txt of an earlier run on the same sources (e.g. the
#             survivors again, after new tests)
#   PATH...   files or folders to mutate (their .cpp and *_impl.h files); default
#             src/core src/io src/study src/batch
#   KALVO_MUTATE_TESTS  the test programs run on each mutant (default every
#             GoogleTest program, the window's too: kalvo_core_tests
#             kalvo_io_tests kalvo_study_tests kalvo_session_tests
#             kalvo_batch_tests kalvo_fuzz_regressions kalvo_ui_tests); the
#             mutated folder's own run first, the window's under
#             QT_QPA_PLATFORM=offscreen as ctest runs them
#
# A mutant is killed when a test fails or hangs, survives when every test
# passes, and is unbuildable when it does not compile. The sources in the clone
# are never touched: every slot mutates its own copy. The summary gives the
# figures per folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
count=300 slots=3 jobs=1 seed=1 out=/tmp/kalvo-mutate-${USER:-$(id -un)} given=
while getopts "n:j:J:s:o:m:h" opt; do
  case $opt in
    n) count=$OPTARG ;;
    j) slots=$OPTARG ;;
    J) jobs=$OPTARG ;;
    s) seed=$OPTARG ;;
    o) out=$OPTARG ;;
    m) given=$(readlink -f "$OPTARG") ;;
    *) sed -n '2,32p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
tests=${KALVO_MUTATE_TESTS:-kalvo_core_tests kalvo_io_tests kalvo_study_tests kalvo_session_tests kalvo_batch_tests kalvo_fuzz_regressions kalvo_ui_tests}
for v in "$count" "$slots" "$jobs" "$seed"; do
  [[ $v =~ ^[0-9]+$ ]] || { echo "mutate.sh: not a number: $v" >&2; exit 2; }
done
(( slots >= 1 )) || slots=1
(( jobs >= 1 )) || jobs=1

mkdir -p "$out"
rm -rf "$out"/slot-* "$out"/results.tsv "$out"/survivors.txt
cd "$root"
(( $# )) || set -- src/core src/io src/study src/batch
files=()
for path in "$@"; do
  path=${path%/}
  if [[ -d $path ]]; then
    mapfile -t -O "${#files[@]}" files < <(git ls-files "$path/*.cpp" "$path/*_impl.h")
  elif [[ -f $path ]]; then
    files+=("$path")
  else
    echo "mutate.sh: no such file or folder: $path" >&2; exit 2
  fi
done
(( ${#files[@]} )) || { echo "mutate.sh: no sources to mutate in $*" >&2; exit 2; }

# The mutants: one line each, id TAB file TAB line TAB column TAB kind TAB
# original TAB replacement (column counted in characters, from 0).
if [[ -n $given ]]; then
  # A results or survivors file has the result in column 2 and file:line in 3.
  awk -F'\t' -v OFS='\t' '{
      if ($3 ~ /:[0-9]+$/) { split($3, at, ":"); print NR, at[1], at[2], $7, $4, $5, $6 }
      else { $1 = NR; print }
    }' "$given" >"$out/mutants.tsv.new"
  mv "$out/mutants.tsv.new" "$out/mutants.tsv"
else
python3 - "$seed" "$count" "${files[@]}" >"$out/mutants.tsv" <<'PY'
import random, re, sys

seed, count, files = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3:]
SWAPS = {" + ": [" - "], " - ": [" + "], " * ": [" / "], " / ": [" * "],
         " < ": [" <= "], " <= ": [" < "], " > ": [" >= "], " >= ": [" > "],
         " == ": [" != "], " != ": [" == "], " && ": [" || "], " || ": [" && "],
         " += ": [" -= "], " -= ": [" += "]}
NUMBER = re.compile(r"(?<![\w.])(\d+\.\d*|\d*\.\d+|\d+)([eE][-+]?\d+)?(?![\w.])")
ASSIGN = re.compile(r"^\s*(m\.|[a-z]\w*\.|\(\*|[A-Z]\w*\()[\w.\[\](), *]*\s[-+*/]?=\s[^=].*;\s*$")

def code_part(line, in_block):
    """The line with comments and string literals blanked, and whether a block comment goes on."""
    res, i, n = [], 0, len(line)
    while i < n:
        if in_block:
            j = line.find("*/", i)
            if j < 0:
                res.append(" " * (n - i)); return "".join(res), True
            res.append(" " * (j + 2 - i)); i = j + 2; in_block = False; continue
        c = line[i]
        if line.startswith("//", i):
            res.append(" " * (n - i)); break
        if line.startswith("/*", i):
            in_block = True; continue
        if c in "\"'":
            j = i + 1
            while j < n and line[j] != c:
                j += 2 if line[j] == "\\" else 1
            res.append(" " * (min(j, n - 1) + 1 - i)); i = j + 1; continue
        res.append(c); i += 1
    return "".join(res), in_block

def operand_end(code, k):
    """Where the operand starting at k ends: identifiers, members, calls, indices."""
    depth, j = 0, k
    while j < len(code):
        c = code[j]
        if c in "([":
            depth += 1
        elif c in ")]":
            if depth == 0: break
            depth -= 1
        elif depth == 0 and not (c.isalnum() or c in "_.:"):
            break
        j += 1
    return j if depth == 0 and j > k else -1

sites = []
for f in files:
    in_block = False
    for ln, line in enumerate(open(f, encoding="utf-8").read().split("\n"), 1):
        code, in_block = code_part(line, in_block)
        s = code.strip()
        if not s or s.startswith("#") or s.startswith("static_assert"):
            continue
        for op, reps in SWAPS.items():
            for mt in re.finditer(re.escape(op), code):
                for r in reps:
                    sites.append((f, ln, mt.start(), "operator", op, r))
                # dropped term: " + operand" / " - operand" / " * operand" removed
                if op in (" + ", " - ", " * "):
                    e = operand_end(code, mt.end())
                    if e > 0:
                        sites.append((f, ln, mt.start(), "dropped term", line[mt.start():e], ""))
        for mt in NUMBER.finditer(code):
            text = mt.group(0)
            if mt.group(2) or "." in text:
                r = repr(float(text) * 2) if float(text) != 0 else "1.0"
            else:
                r = str(int(text) + 1) if int(text) != 0 else "1"
            sites.append((f, ln, mt.start(), "constant", text, r))
        if ASSIGN.match(code) and not re.match(r"\s*(return|const|auto|Real|int|bool|double)\b", code):
            sites.append((f, ln, 0, "dropped assignment", line, ""))
# Equal shares of the sample from each folder (src/core, src/io, ...), so that
# the small folders are not drowned by the core's many sites: each folder's
# sites shuffled, then taken one folder after the other.
rng = random.Random(seed)
groups = {}
for site in sites:
    groups.setdefault("/".join(site[0].split("/")[:2]), []).append(site)
sizes = {g: len(v) for g, v in groups.items()}
queues = []
for g in sorted(groups):
    rng.shuffle(groups[g])
    queues.append(groups[g])
sample = []
while len(sample) < count and any(queues):
    for q in queues:
        if q and len(sample) < count:
            sample.append(q.pop())
for n, (f, ln, col, kind, orig, rep) in enumerate(sample, 1):
    print("\t".join([str(n), f, str(ln), str(col), kind, orig, rep]))
print(f"{len(sites)} mutation sites, {len(sample)} sampled from " +
      ", ".join(f"{g} ({n} sites)" for g, n in sorted(sizes.items())), file=sys.stderr)
PY
fi

# Applies one mutant to a slot's copy: replaces ORIGINAL at LINE:COLUMN.
apply_mutant() {  # slot-folder file line column original replacement
  python3 - "$@" <<'PY'
import sys
folder, f, ln, col, orig, rep = sys.argv[1:]
path = f"{folder}/{f}"
lines = open(path, encoding="utf-8").read().split("\n")
ln, col = int(ln) - 1, int(col)
line = lines[ln]
assert line[col:col + len(orig)] == orig, (path, ln, line, orig)
lines[ln] = line[:col] + rep + line[col + len(orig):]
open(path, "w", encoding="utf-8").write("\n".join(lines))
PY
}

build_tests() {  # build-folder
  # shellcheck disable=SC2086
  timeout 900 cmake --build "$1" --target $tests -j"$jobs" >"$1/last-build.log" 2>&1
}

# The test programs for a mutant of FILE: the one of its own folder first (the
# likeliest to kill it, and so the quickest), then the others in their order.
tests_for() {  # file
  local own t
  case $1 in
    src/core/*) own=kalvo_core_tests ;; src/io/*) own=kalvo_io_tests ;;
    src/study/*) own=kalvo_study_tests ;; src/batch/*) own=kalvo_batch_tests ;;
    src/session/*) own=kalvo_session_tests ;; src/ui/*) own=kalvo_ui_tests ;;
    *) own= ;;
  esac
  for t in $tests; do [[ $t == "$own" ]] && echo "$t"; done
  for t in $tests; do [[ $t != "$own" ]] && echo "$t"; done
}

run_one() {  # build-folder test seconds
  local exe=$1/tests/$2
  [[ -x $exe ]] || exe=$1/tests/ui/$2
  # The window's tests run on Qt's offscreen platform, as ctest runs them.
  QT_QPA_PLATFORM=offscreen timeout "$3" "$exe" --gtest_brief=1 --gtest_fail_fast >"$1/last-test.log" 2>&1
}

run_tests() {  # build-folder file
  local t
  for t in $(tests_for "$2"); do
    run_one "$1" "$t" "${limit[$t]}" || return 1
  done
}

. "$root/scripts/ccache.sh"

# Each slot: its own copy of the tracked sources and its own build folder.
prepare_slot() {  # slot number
  local dir=$out/slot-$1
  mkdir -p "$dir/src"
  git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$dir/src"
  # ccache (when installed) hashes the paths relative to the slot's copy, so
  # the slots and the clone's own build share what each compiled.
  kalvo_ccache "$dir/src"
  cmake -S "$dir/src" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${kalvo_launcher[@]}" \
    -DKALVO_BUILD_BENCH=OFF >"$dir/configure.log" 2>&1
  build_tests "$dir/build" || { echo "mutate.sh: slot $1 does not build unmutated" >&2; return 1; }
}

echo "mutate.sh: $(wc -l <"$out/mutants.tsv") mutants, $slots slots, tests: $tests, in $out"
for ((s = 0; s < slots; s++)); do prepare_slot "$s" & done
wait
# Each program's time limit on a mutant: five times its time unmutated, and a
# minute more for a machine under load.
declare -A limit
for t in $tests; do
  start=$(date +%s)
  run_one "$out/slot-0/build" "$t" 3600 ||
    { echo "mutate.sh: the unmutated $t fails (see $out/slot-0/build/last-test.log)" >&2; exit 1; }
  limit[$t]=$(( ($(date +%s) - start) * 5 + 60 ))
done

run_slot() {  # slot number
  local dir=$out/slot-$1 id f ln col kind orig rep result
  while IFS=$'\t' read -r id f ln col kind orig rep; do
    (( (id - 1) % slots == $1 )) || continue
    cp "$dir/src/$f" "$dir/original"
    apply_mutant "$dir/src" "$f" "$ln" "$col" "$orig" "$rep"
    if ! build_tests "$dir/build"; then result=unbuildable
    elif run_tests "$dir/build" "$f"; then result=survived
    else result=killed
    fi
    cp "$dir/original" "$dir/src/$f"
    printf '%s\t%s\t%s:%s\t%s\t%s\t%s\t%s\n' "$id" "$result" "$f" "$ln" "$kind" "$orig" "$rep" "$col" \
      >>"$dir/results.tsv"
  done <"$out/mutants.tsv"
}
for ((s = 0; s < slots; s++)); do run_slot "$s" & done
wait

cat "$out"/slot-*/results.tsv | sort -n >"$out/results.tsv"
awk -F'\t' '$2 == "survived"' "$out/results.tsv" >"$out/survivors.txt"
killed=$(awk -F'\t' '$2 == "killed"' "$out/results.tsv" | wc -l)
survived=$(wc -l <"$out/survivors.txt")
unbuildable=$(awk -F'\t' '$2 == "unbuildable"' "$out/results.tsv" | wc -l)
built=$((killed + survived))
echo "mutate.sh: $killed killed, $survived survived, $unbuildable unbuildable" \
  "($(( built ? killed * 1000 / built : 0 ))‰ of the built mutants killed)"
# Per folder: killed of the built mutants.
awk -F'\t' '{ split($3, at, "/"); g = at[1] "/" at[2]; seen[g] = 1
    if ($2 == "killed") k[g]++; else if ($2 == "survived") s[g]++; else u[g]++ }
  END { for (g in seen) { b = k[g] + s[g]
          printf "  %-12s %4d killed, %4d survived, %4d unbuildable (%s of the built killed)\n", g, k[g], s[g], u[g],
                 b ? sprintf("%.1f %%", 100 * k[g] / b) : "-" } }' "$out/results.tsv" | sort
if (( survived )); then
  echo "survivors (id, file:line, kind, original -> replacement):"
  awk -F'\t' '{ printf "  %s %s %s: %s -> %s\n", $1, $3, $4, $5, $6 }' "$out/survivors.txt"
fi
