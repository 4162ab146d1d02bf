#!/usr/bin/env bash
# Builds the stringToTable fuzz target with clang's libFuzzer and runs it for a few seconds.
# Exit 77 (skipped) where clang++-14 or its fuzzer runtime is missing.
# Usage: run_fuzz.sh SOURCE_DIR BUILD_DIR [SECONDS]
set -euo pipefail
src="$1"
out="$2"
seconds="${3:-5}"
if ! command -v clang++-14 >/dev/null 2>&1; then
  echo "fuzz: clang++-14 not installed; skipped"
  exit 77
fi
mkdir -p "$out/corpus"
bin="$out/string_to_table_fuzz"
flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -I"$src/src" -I"$src")
if ! clang++-14 "${flags[@]}" -o "$bin" \
     "$src/tests/fuzz/string_to_table_fuzz.cpp" "$src/src/tool/StringToTable.cpp" \
     2>"$out/build.log"; then
  if grep -q -e "libclang_rt.fuzzer" -e "cannot find -l" "$out/build.log"; then
    echo "fuzz: libFuzzer runtime missing (libclang-rt-14-dev); skipped"
    exit 77
  fi
  cat "$out/build.log"
  exit 1
fi
# New inputs go to the build folder; the seeds in the tree are only read.
"$bin" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 -print_final_stats=1 \
  -artifact_prefix="$out/" "$out/corpus" "$src/tests/fuzz/corpus"
