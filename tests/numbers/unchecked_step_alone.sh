#!/usr/bin/env bash
# The step's physics on plain doubles is unchecked_physics_step.cpp's alone:
# that file is compiled so that an operation that may raise a floating-point
# flag stays where it stands, and a copy of a template compiled for double
# anywhere else could be the one the linker keeps, with such an operation
# dropped and its fault unseen. And it computes on doubles throughout: a
# checked Real in it (whose failures go through kalvo::notFinite) would be a
# check the step was meant to do without.
# unchecked_step_alone.sh NM LIBKALVO_CORE
set -uo pipefail
nm=$1 library=$2
unchecked=unchecked_physics_step.cpp.o
symbols=$("$nm" -A -C "$library")
doubles=$(grep -E ' [TtWw] .*kalvo::[A-Za-z_:]*<double>' <<<"$symbols")
if ! grep -q ":$unchecked:" <<<"$doubles"; then
  echo "skipped: no step on doubles in $(basename "$library") (every step is checked in this build)"
  exit 77
fi
failed=0
elsewhere=$(grep -v ":$unchecked:" <<<"$doubles")
if [ -n "$elsewhere" ]; then
  echo "FAIL: templates of the step compiled for double outside $unchecked:"
  echo "$elsewhere" | head -n 10
  failed=1
else
  echo "ok: $(grep -c . <<<"$doubles") functions on doubles, all in $unchecked"
fi
if grep ":$unchecked:" <<<"$symbols" | grep -q 'kalvo::notFinite'; then
  echo "FAIL: $unchecked computes on checked Reals"
  failed=1
else
  echo "ok: $unchecked checks no operation"
fi
exit $failed
