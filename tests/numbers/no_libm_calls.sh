#!/usr/bin/env bash
# The model's libraries call no transcendental function of the platform's libm:
# glibc's give other last bits than the musl functions compiled in (and other
# bits again on another CPU), so one std::sin in the model would make the native
# numbers differ from the wasm ones and from one machine to the next.
# no_libm_calls.sh NM LIBRARY...
set -uo pipefail
nm=$1
shift
functions='sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|asinh|acosh|atanh|exp|exp2|exp10|expm1|log|log2|log10|log1p|pow|pow10|cbrt|hypot|erf|erfc|tgamma|lgamma|sincos|fmod|remainder'
failed=0
for library in "$@"; do
  found=$("$nm" --undefined-only "$library" | awk '{print $NF}' | sed 's/@.*//' | grep -Ex "($functions)[fl]?" | sort -u)
  if [ -n "$found" ]; then
    echo "FAIL: $(basename "$library") calls the platform's $(echo $found | tr ' ' ',')"
    failed=1
  else
    echo "ok: $(basename "$library")"
  fi
done
exit $failed
