#!/usr/bin/env bash
# Sets everything up, builds the debug preset (with the assets) and runs every test.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/setup.sh
jobs="$(nproc)"
# The browser build's packages and libraries are made beside the desktop's build: SDL2's
# configure, the longest part, runs its checks one at a time.
mkdir -p build/web
scripts/web.sh --prepare >build/web/prepare.log 2>&1 &
web_prepare=$!
# A new build folder is made for Ninja, which keeps both cores busy across the layers' libraries;
# a folder made earlier keeps its own generator.
export CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}"
cmake --preset debug
cmake --build --preset debug -j "$jobs"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir build/debug --output-on-failure -j "$jobs" --timeout 300

# The game and its tests again with clang (Release, on the debug build's assets): Debian ships
# both compilers, and each warns about and optimises on what the other does not. On two cores
# this adds about 100 s of building and 45 s of tests.
cmake --preset clang
cmake --build --preset clang -j "$jobs"
ctest --preset clang -j "$jobs" --timeout 300
# The readers, savers, catalogue, touch handling, cards and drawing tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer (GCC), with the debug build's assets: where
# outside input, files and freed nodes meet. The whole-visit tests run once, above, to keep CI
# short on two cores. The sanitizer build compiles only the test files that hold these tests.
sanitized='CatalogueJson|MoreGames|HostileCatalogue|IconCache|ImageSave|SavePicture|UserDefaults|CorruptDefaults|SaveImageFile|FolderLock|FileIo|TouchRecord|ConfigCSV|Plist|RenderTarget|Utils|ParentGate|ModalCard|DesktopBridge|Layer|Popup|Menu|Sidebar|ScrollLayer|Button|Director|Node|Scheduler|Action|Compositor|Texture|Preloader|PngDecode|PictureRows|Dab|Brush|Scratch'
cmake --preset asan -DBW_TEST_MATCHING="$sanitized"
cmake --build --preset asan -j "$jobs" --target bw_tests
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" ctest --preset asan -j "$jobs" --timeout 300 \
  -R "$sanitized"

# Each fuzz target (libFuzzer, clang, AddressSanitizer and UBSan) for a few seconds from its
# seeds in fuzz/corpus. A longer run of one target: see fuzz/README.md.
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz -j "$jobs"

# The web app: the browser build (Debian's emscripten; the libraries from Debian's source
# packages, built once into build/web/deps) with the debug build's assets, and its tests in
# Debian's headless Chromium.
if ! wait "$web_prepare"; then
  echo "The browser build's preparation failed:" >&2
  tail -n 40 build/web/prepare.log >&2
  exit 1
fi
BW_WEB_ASSETS=build/debug scripts/web.sh --build-only
scripts/web-test.sh build/debug
