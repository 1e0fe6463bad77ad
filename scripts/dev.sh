#!/usr/bin/env bash
# Wordwheel's one entry point for people and CI.
#   scripts/dev.sh play [game options]   set up what the game needs, build it (release) and start it
#   scripts/dev.sh test                  set up everything; build with ASan + UBSan and run every test,
#                                        then build the release tree and run the app tests against it
#   scripts/dev.sh setup                 only install what the build, the game and the tests need
set -euo pipefail
cd "$(dirname "$0")/.."

# What building and playing the game needs.
GAME_PACKAGES=(
  g++ make cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  nlohmann-json3-dev libcurl4-openssl-dev ca-certificates
  fonts-dejavu-core
)
# What the tests and benchmarks need on top (the window tests run the game under Xvfb).
TEST_PACKAGES=(
  libgtest-dev libbenchmark-dev
  xvfb xauth
)

setup() { # setup PACKAGE...
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "setup: these Debian packages are missing. Install them with:" >&2
    echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
}

jobs() { nproc 2>/dev/null || echo 2; }

configure() { # configure DIR [cmake args]: quiet, except for what the project says about itself
  local dir=$1 out; shift
  if ! out=$(cmake -S . -B "$dir" "$@" 2>&1); then
    echo "$out" >&2
    exit 1
  fi
  if grep -q '^CMake Warning' <<<"$out"; then
    echo "$out"
  else
    grep '^-- Wordwheel:' <<<"$out" || true
  fi
}

# The game's tree. `play` builds only the game in it, so it needs neither GoogleTest nor Google
# Benchmark; a fresh tree leaves them out, a tree that `test` set up keeps its settings (so switching
# between the two rebuilds nothing).
RELEASE=build/release
RELEASE_TYPE=RelWithDebInfo

cmd=${1:-}
[ $# -gt 0 ] && shift
case "$cmd" in
  setup) setup "${GAME_PACKAGES[@]}" "${TEST_PACKAGES[@]}" ;;
  play)
    setup "${GAME_PACKAGES[@]}"
    fresh=()
    [ -f "$RELEASE/CMakeCache.txt" ] || fresh=(-DWORDWHEEL_TESTS=OFF -DWORDWHEEL_BENCH=OFF)
    configure "$RELEASE" -DCMAKE_BUILD_TYPE=$RELEASE_TYPE "${fresh[@]}"
    cmake --build "$RELEASE" -j "$(jobs)" --target wordwheel
    exec "$RELEASE/wordwheel" "$@"
    ;;
  test)
    setup "${GAME_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    # Both trees with warnings as errors: a warning stops here with the compiler's file and line.
    echo "== build/asan: ASan + UBSan, every test and benchmark"
    configure build/asan -DCMAKE_BUILD_TYPE=Debug -DWORDWHEEL_SANITIZE=ON -DWORDWHEEL_WERROR=ON \
      -DWORDWHEEL_TESTS=ON -DWORDWHEEL_BENCH=ON
    cmake --build build/asan -j "$(jobs)"
    # The release tree as `play` builds it, with the app tests, which run the optimised game.
    echo "== $RELEASE: the game and the app tests"
    configure "$RELEASE" -DCMAKE_BUILD_TYPE=$RELEASE_TYPE -DWORDWHEEL_SANITIZE=OFF -DWORDWHEEL_WERROR=ON \
      -DWORDWHEEL_TESTS=ON
    cmake --build "$RELEASE" -j "$(jobs)" --target wordwheel app_tests

    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    failed=()
    echo "== every test, ASan + UBSan build (build/asan)"
    ctest --test-dir build/asan --output-on-failure -j "$(jobs)" --timeout 600 || failed+=("build/asan")
    echo "== app tests, release build ($RELEASE)"
    ctest --test-dir "$RELEASE" -L '^app$' --no-tests=error --output-on-failure -j "$(jobs)" --timeout 600 ||
      failed+=("$RELEASE (app tests)")
    if [ ${#failed[@]} -gt 0 ]; then
      echo "test: failures in ${failed[*]} (see above)" >&2
      exit 1
    fi
    ;;
  *)
    sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
