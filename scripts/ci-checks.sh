#!/usr/bin/env bash
# CI's checks beyond the test command: the tree formatted, every test again
# under AddressSanitizer and UndefinedBehaviorSanitizer, each benchmark and
# the fuzz target run once briefly so they never rot. Expects the test
# command to have built build/ with the benchmarks.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
bash scripts/setup.sh ci
jobs="$(nproc)"

echo "== formatting"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

echo "== benchmarks, once briefly"
for b in build/bench/*_bench; do
  echo "-- $b"
  "$b" --benchmark_min_time=0.01 >/dev/null
done
echo "-- build/server/StandIn_bench"
build/server/StandIn_bench >/dev/null

echo "== fuzz target, briefly"
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCORVALE_BUILD_FUZZ=ON -DCORVALE_BUILD_TESTS=OFF >/dev/null
cmake --build build-fuzz --parallel "$jobs" --target amf_decoder_fuzz
build-fuzz/amf_decoder_fuzz -runs=20000 -max_total_time=30 2>&1 | tail -n 2

echo "== tests under the sanitizers"
san="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# Warnings are the test command's to enforce; with the sanitizers' code in
# place, g++ takes values held in a std::variant for uninitialised.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="-O1 -g1 $san -Wno-maybe-uninitialized" -DCMAKE_EXE_LINKER_FLAGS="$san" >/dev/null
cmake --build build-asan --parallel "$jobs"
cd build-asan
# The stand-in server's tests start it as a process of its own, which unwinds
# its allocation stacks by frame pointers (server/tests/StandInServer.cpp).
ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0" \
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs" --timeout 600
