#!/usr/bin/env bash
# Sets everything up, builds the debug preset (with the assets) and runs every test.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/setup.sh
jobs="$(nproc)"
cmake --preset debug
cmake --build --preset debug -j "$jobs"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir build/debug --output-on-failure -j "$jobs" --timeout 300
# Every unit and scene test again under AddressSanitizer and UndefinedBehaviorSanitizer (GCC),
# with the debug build's assets. The long end-to-end matrices (whole visits on every flavour,
# device and car) already ran above and would double the run, so they run once.
cmake --preset asan
cmake --build --preset asan -j "$jobs" --target bw_tests
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" ctest --preset asan -j "$jobs" --timeout 300 \
  -E 'AutoplayVisit|SpaPlaythrough|ScreenGeometry|SpaRubbingTime|TakeOver|PartialRedraw'

# Each fuzz target (libFuzzer, clang, AddressSanitizer and UBSan) for a few seconds from its
# seeds in fuzz/corpus. A longer run of one target: see fuzz/README.md.
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz -j "$jobs"
