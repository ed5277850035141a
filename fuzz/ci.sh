#!/usr/bin/env bash
# Builds one fuzz target with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# a build folder of its own and fuzzes it for SECONDS from the seeds in fuzz/seeds/TARGET and
# FOLDER/corpus-TARGET; prints libFuzzer's final figures. The test suite runs it briefly:
#   fuzz/ci.sh SOURCE FOLDER SECONDS TARGET [WORKERS]
# Exits 77 (skipped) when clang cannot link a libFuzzer program.
set -euo pipefail
source="${1:?usage: fuzz/ci.sh SOURCE FOLDER SECONDS TARGET [WORKERS]}"
folder="${2:?}"
seconds="${3:?}"
target="${4:?}"
workers="${5:-1}"

probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' > "$probe/p.cpp"
if ! clang++ -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" 2>/dev/null; then
  echo "clang++ with libFuzzer is not available: skipped"
  exit 77
fi

mkdir -p "$folder"
if [ ! -f "$folder/CMakeCache.txt" ]; then
  cmake -S "$source" -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ > "$folder/configure.log" 2>&1 ||
    { cat "$folder/configure.log"; exit 1; }
fi
cmake --build "$folder" --target "$target" -j 2 > "$folder/build.log" 2>&1 ||
  { tail -50 "$folder/build.log"; exit 1; }

corpus="$folder/corpus-$target"
mkdir -p "$corpus" "$folder/artifacts"
seeds=()
[ -d "$source/fuzz/seeds/$target" ] && seeds+=("$source/fuzz/seeds/$target")
if [ "$workers" -gt 1 ]; then
  parallel=(-fork="$workers")
else
  parallel=()
fi
"$folder/fuzz/$target" "${parallel[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$folder/artifacts/" -print_final_stats=1 "$corpus" "${seeds[@]}"
