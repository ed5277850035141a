#!/usr/bin/env bash
# Builds fuzz_zip with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) into
# FOLDER and fuzzes for SECONDS with WORKERS processes, starting from fresh seeds and whatever
# FOLDER/corpus already holds. Crashes land in FOLDER/artifacts.
#   fuzz/run.sh build-fuzz 300 4
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
folder="${1:?usage: fuzz/run.sh FOLDER [SECONDS] [WORKERS]}"
seconds="${2:-300}"
workers="${3:-4}"
mkdir -p "$folder/corpus" "$folder/artifacts"
clang++ -std=c++20 -O1 -g -Wall -Wextra -fsanitize=fuzzer,address,undefined \
  -fno-sanitize-recover=undefined -I"$here" "$here/fuzz/fuzz_zip.cpp" \
  "$here/installer/Inflate.cpp" "$here/installer/VQZip.cpp" -lz -o "$folder/fuzz_zip"
python3 "$here/fuzz/make_corpus.py" "$folder/seeds"
"$folder/fuzz_zip" -fork="$workers" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$folder/artifacts/" -print_final_stats=1 "$folder/corpus" "$folder/seeds"
