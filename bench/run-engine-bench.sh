#!/usr/bin/env bash
# Builds a release tree, runs the engine benchmarks and the bare reference program in the same run,
# and prints both start-up numbers and their ratio, the process start-up of the game and of the bare
# program (ProcessStartBench) and their ratio, then the assembled game's numbers (GameBench) with the
# ratio of its first drawn menu frame to the bare program's first frame.
# Numbers only: nothing passes or fails.
#   bench/run-engine-bench.sh            (BUILD_DIR overrides the build folder, default build/bench; JOBS
#                                         caps the build jobs;
#                                         WW_STARTUP_ONLY=1 stops GameBench after its start-up figures)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build/bench}
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DWORDWHEEL_SANITIZE=OFF -DWORDWHEEL_BENCH=ON >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc 2>/dev/null || echo 2)}" --target EngineBench BareReference GameBench ProcessStartBench wordwheel >/dev/null

export SDL_AUDIODRIVER=dummy
run_engine() {
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    # A display number of our own: parallel `xvfb-run -a` runs can pick the same one and mix their cookies.
    SDL_VIDEODRIVER=x11 xvfb-run -a -n $((200 + RANDOM % 3000)) -s "-screen 0 1080x1920x24" \
      "$dir/bench/EngineBench" "$@"
  else
    "$dir/bench/EngineBench" "$@"
  fi
}
bare=$("$dir/bench/BareReference")
engine=$(run_engine --benchmark_min_time=1)
echo "$engine"
echo "$bare"
b=$(echo "$bare" | awk '/^bare_startup_first_frame_ms/ {print $2}')
e=$(echo "$engine" | awk '/^engine_startup_first_frame_headless_ms/ {print $2}')
awk -v e="$e" -v b="$b" 'BEGIN { printf "startup_ratio_engine_to_bare %.2f\n", e / b }'
"$dir/bench/ProcessStartBench"
# The game's own run is headless (software drawing), so it needs no display. Its first line is the
# start-up to the first drawn menu frame, set against the bare program's first frame as it comes.
SDL_VIDEODRIVER=dummy "$dir/bench/GameBench" --benchmark_min_time=1 | while IFS= read -r line; do
  echo "$line"
  case $line in
  game_startup_first_menu_frame_ms\ [0-9]*)
    awk -v g="${line#* }" -v b="$b" 'BEGIN { printf "game_startup_ratio_to_bare %.2f\n", g / b }' ;;
  esac
done
