#!/usr/bin/env bash
# Wordwheel's one entry point for people and CI.
#   scripts/dev.sh play [game options]   set up what the game needs, build it (release) and start it
#   scripts/dev.sh test                  set up everything; build with ASan + UBSan and run every test,
#                                        then build the release tree and run the app tests against it,
#                                        then build the fuzz targets and give each a short fixed run
#   scripts/dev.sh fuzz [SECONDS]        build the fuzz targets and run each for SECONDS (default 60)
#   scripts/dev.sh setup                 only install what the build, the game, the tests and the fuzz
#                                        targets need
set -euo pipefail
cd "$(dirname "$0")/.."

# What building and playing the game needs.
GAME_PACKAGES=(
  g++ make cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  nlohmann-json3-dev libcurl4-openssl-dev ca-certificates
  fonts-dejavu-core
)
# What the tests and benchmarks need on top (the window tests run the game under Xvfb).
TEST_PACKAGES=(
  libgtest-dev libbenchmark-dev libcpp-httplib-dev wordnet-base
  xvfb xauth
)
# What the fuzz targets need on top (`fuzz`, and `test`, which runs them): clang with its sanitizer and
# libFuzzer runtimes, which Debian ships in libclang-rt-14-dev (clang-14 only recommends it), and
# llvm-14 for the symbolizer that puts files and lines into a crash's stack.
FUZZ_PACKAGES=(
  clang-14 libclang-rt-14-dev llvm-14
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

# JOBS=N caps the parallel build and test jobs (several trees built side by side on one machine).
jobs() { echo "${JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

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

# The fuzz targets' tree: clang, every library instrumented, optimised a little with asserts kept and
# line tables for the files and lines of a report (full debug information would cost a tenth more
# build time and three times the disk).
# Runs keep their findings under it: build/fuzz/corpus/<target> (what a run found, seeded from the
# corpus in fuzz/corpus/, never written back there), crashes/<target>/ (a failing input), logs/.
FUZZ=build/fuzz
FUZZ_SECONDS=60
# The test command's runs: a fixed number of runs from a fixed seed on a fresh copy of the corpus: the
# same work on every machine, and, but for the odd input that covers a counter more or less in one
# run than in another, the same inputs; exploring is what `fuzz` is for. Mutations guided by compared
# values (-use_cmp, -use_memmem) are off there, since the values include addresses, which differ
# from run to run (so does the stack depth, which the tree does not measure; see CMakeLists.txt).
# 20,000 runs take 1 to 15 s per target on one core; the cap only bounds a very slow machine.
FUZZ_CHECK_RUNS=20000
FUZZ_CHECK_CAP=60

fuzz_build() {
  setup "${GAME_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
  echo "== $FUZZ: the fuzz targets (clang, libFuzzer, ASan + UBSan)"
  CC=clang-14 CXX=clang++-14 configure "$FUZZ" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DWORDWHEEL_FUZZ=ON -DWORDWHEEL_WERROR=ON \
    -DWORDWHEEL_TESTS=OFF -DWORDWHEEL_BENCH=OFF -DWORDWHEEL_TOOLS=OFF
  cmake --build "$FUZZ" -j "$(jobs)" --target fuzz
}

# One target, in the background: its flags come from the "// libFuzzer:" line of its source.
fuzz_one() { # fuzz_one NAME WORK-CORPUS [libFuzzer options]
  local name=$1 work=$2; shift 2
  local flags
  flags=$(sed -n 's|^// libFuzzer: ||p' "fuzz/$name.cpp")
  mkdir -p "$FUZZ/crashes/$name" "$FUZZ/logs"
  # shellcheck disable=SC2086 # the flags are words
  "$FUZZ/fuzz/$name" $flags -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$FUZZ/crashes/$name/" "$@" "$work" >"$FUZZ/logs/$name.log" 2>&1
}

# Every target on a working copy of its corpus, one process per core, then one line per target. A
# failure (crash, leak, undefined behaviour, broken invariant, hang, memory beyond the limit) names
# the input libFuzzer kept and the command that repeats it.
fuzz_run() { # fuzz_run explore SECONDS | fuzz_run check
  local mode=$1 seconds=${2:-} failures=0 src name work log status
  local -a names=() options
  local -A workDir=() seeded=()
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  local symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
  if [ -x "$symbolizer" ]; then export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-$symbolizer}; fi
  for src in fuzz/*.cpp; do
    name=$(basename "$src" .cpp)
    if [ ! -x "$FUZZ/fuzz/$name" ]; then
      echo "fuzz: $name was not built (see the configure lines above)"
      continue
    fi
    names+=("$name")
    if [ "$mode" = check ]; then
      work=$FUZZ/check/$name
      rm -rf "$work"
      options=(-runs="$FUZZ_CHECK_RUNS" -seed=1 -use_cmp=0 -use_memmem=0 -max_total_time="$FUZZ_CHECK_CAP")
    else
      work=$FUZZ/corpus/$name
      options=(-max_total_time="$seconds")
    fi
    mkdir -p "$work"
    cp -n "fuzz/corpus/$name"/* "$work"/ 2>/dev/null || true
    workDir[$name]=$work
    seeded[$name]=$(find "$work" -type f | wc -l)
    rm -f "$FUZZ/logs/$name.status"
    while [ "$(builtin jobs -rp | wc -l)" -ge "$(jobs)" ]; do wait -n || true; done
    (
      fuzz_one "$name" "$work" "${options[@]}" && status=0 || status=$?
      echo "$status" >"$FUZZ/logs/$name.status"
    ) &
  done
  wait
  for name in "${names[@]}"; do
    log=$FUZZ/logs/$name.log
    status=$(cat "$FUZZ/logs/$name.status" 2>/dev/null || echo "?")
    if [ "$status" = 0 ]; then
      local runs secs cov after
      runs=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1/p' "$log")
      secs=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\2/p' "$log")
      cov=$(sed -n 's/^#[0-9]*[[:space:]]*DONE .*cov: \([0-9]*\).*/\1/p' "$log")
      after=$(find "${workDir[$name]}" -type f | wc -l)
      printf 'fuzz: %-22s ok      %s runs in %s s, coverage %s, corpus %s (+%s new)\n' "$name" "$runs" \
        "$secs" "$cov" "$after" "$((after - seeded[$name]))"
    else
      local input what
      input=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -1)
      what=$(grep -m1 -oE 'invariant broken: .*|runtime error: .*|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer): [^(]*' "$log" ||
        echo "exit status $status")
      printf 'fuzz: %-22s FAILED  %s\n' "$name" "$what"
      printf '      input:  %s\n      repeat: %s %s\n      log:    %s\n' "${input:-(none written)}" \
        "$FUZZ/fuzz/$name" "$input" "$log"
      grep -m1 -A30 -E 'invariant broken|runtime error|==[0-9]+==ERROR' "$log" | sed 's/^/      | /' || true
      failures=$((failures + 1))
    fi
  done
  [ "$failures" -eq 0 ]
}

cmd=${1:-}
[ $# -gt 0 ] && shift
case "$cmd" in
  setup) setup "${GAME_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}" ;;
  play)
    setup "${GAME_PACKAGES[@]}"
    fresh=()
    [ -f "$RELEASE/CMakeCache.txt" ] || fresh=(-DWORDWHEEL_TESTS=OFF -DWORDWHEEL_BENCH=OFF)
    configure "$RELEASE" -DCMAKE_BUILD_TYPE=$RELEASE_TYPE "${fresh[@]}"
    cmake --build "$RELEASE" -j "$(jobs)" --target wordwheel
    exec "$RELEASE/wordwheel" "$@"
    ;;
  fuzz)
    seconds=${1:-$FUZZ_SECONDS}
    if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
      echo "fuzz: SECONDS must be a whole number of seconds, not '$seconds'" >&2
      exit 2
    fi
    fuzz_build
    echo "== fuzz targets, $seconds s each (new inputs in $FUZZ/corpus/, crashes in $FUZZ/crashes/)"
    fuzz_run explore "$seconds"
    ;;
  test)
    setup "${GAME_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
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
    fuzz_build

    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    failed=()
    echo "== every test, ASan + UBSan build (build/asan)"
    ctest --test-dir build/asan --output-on-failure -j "$(jobs)" --timeout 600 || failed+=("build/asan")
    echo "== app tests, release build ($RELEASE)"
    ctest --test-dir "$RELEASE" -L '^app$' --no-tests=error --output-on-failure -j "$(jobs)" --timeout 600 ||
      failed+=("$RELEASE (app tests)")
    echo "== fuzz targets, $FUZZ_CHECK_RUNS runs each from seed 1 ($FUZZ)"
    fuzz_run check || failed+=("$FUZZ (fuzz targets)")
    if [ ${#failed[@]} -gt 0 ]; then
      echo "test: failures in ${failed[*]} (see above)" >&2
      exit 1
    fi
    ;;
  *)
    sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
