#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each for SECONDS (default
# 600, the full run; CI runs 60), all four at once. Each starts from the shipped files and
# from tools/fuzz/cases/<target>/, where every crash found is kept as a regression case.
# A crash leaves its input as build-fuzz/crash-<target>-*; exit 1 then.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
jobs=$(nproc)
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVEL_FUZZ=ON \
  -DTORVEL_BUILD_TESTS=OFF -DTORVEL_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzzers >/dev/null

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
mkdir -p "$corpus"/{content,script,settings,store}
cp content/scenes/*.json content/prefabs/*.json content/assets.json "$corpus/content/"
cp content/scripts/*.txt "$corpus/script/"
cp content/settings.toml "$corpus/settings/"
printf 'seed' >"$corpus/store/seed"

pids=()
for target in content script settings store; do
  ./build-fuzz/tools/fuzz/${target}_fuzz -max_total_time="$seconds" -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/crash-$target-" "$corpus/$target" "tools/fuzz/cases/$target" \
    >"build-fuzz/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  target=$(echo content script settings store | cut -d' ' -f$((i + 1)))
  if wait "${pids[$i]}"; then result=ok; else result=CRASH; status=1; fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/$target.log" | grep -o '[0-9]*$' || echo 0)
  echo "fuzz $target: ${seconds} s, $runs runs, $result"
done
exit $status
