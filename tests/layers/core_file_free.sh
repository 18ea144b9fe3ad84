#!/usr/bin/env bash
# The core reads and writes no file: it forms the data file's records and hands
# them to the panel's data sink, and where they go is src/io's. core_file_free.sh
# SRC: fails, naming the lines, when a source of src/core includes the system's
# file interfaces, writes to a standard stream or works on the file system.
set -uo pipefail
export LC_ALL=C
src=$1
patterns=(
  '#include <(fcntl\.h|unistd\.h|sys/[a-z_]+\.h|fstream|iostream)>'
  '\b(fopen|fwrite|fprintf|fputs|fflush|stderr|stdout|std::cerr|std::cout)\b'
  'std::filesystem::[a-z_]+\('
)
failed=0
for p in "${patterns[@]}"; do
  # Comments may name what the core leaves to others.
  if grep -rnE "$p" "$src/src/core" | grep -vE '^[^:]+:[0-9]+:\s*//' | grep -v 'std::filesystem::path('; then
    failed=1
  fi
done
[ $failed = 0 ] && echo "ok: src/core does no file I/O" || echo "FAIL: file I/O in src/core (above)"
exit $failed
