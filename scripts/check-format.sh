#!/usr/bin/env bash
# Checks every C++ source and header the repository holds against .clang-format (clang-format
# 14, Debian's clang-format): names each file that clang-format would change and fails if any.
# `git clang-format` formats the lines of a change before it is committed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
command -v clang-format >/dev/null || { echo "clang-format is missing: run scripts/setup-debian.sh test"; exit 1; }
drifted=()
while IFS= read -r -d '' file; do
  clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || drifted+=("$file")
done < <(git ls-files -z -- '*.cpp' '*.h')
if [ ${#drifted[@]} -gt 0 ]; then
  echo "not formatted as .clang-format says (clang-format -i FILE):"
  printf '  %s\n' "${drifted[@]}"
  exit 1
fi
echo "clang-format: every source formatted"
