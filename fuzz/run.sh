#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UBSan) and
# runs each for SECONDS, seeded from tests/fixtures (an input may stand
# for a much larger one: see Grown in FuzzSupport.h):
#   fuzz/run.sh SECONDS [TARGET...]
# The build goes to build-fuzz (SB_FUZZ_BUILD overrides it); each target
# keeps its corpus in BUILD/fuzz/corpus/NAME, and an input that crashes,
# hangs or breaks a rule is written to BUILD/fuzz/artifacts/. The exit
# status is 1 when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:?usage: fuzz/run.sh SECONDS [TARGET...]}"
shift
build="${SB_FUZZ_BUILD:-build-fuzz}"

fuzz/configure.sh "$build"
cmake --build "$build" --target fuzz_targets

export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
# As in .ci/run: the runtime misreads some dynamic TLS blocks, and the leak
# check at the end of a run would die scanning them.
export ASAN_OPTIONS="${ASAN_OPTIONS:-intercept_tls_get_addr=0}"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$build/fuzz/artifacts"
failed=0
while read -r name seeds; do
  [ -n "$name" ] || continue
  if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then continue; fi
  corpus="$build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  existing=()
  for s in $seeds; do [ -d "$s" ] && existing+=("$s"); done
  dict=()
  [ -f "fuzz/dict/$name.dict" ] && dict=(-dict="fuzz/dict/$name.dict")
  echo "== $name: ${seconds}s"
  if ! "$build/fuzz/$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -malloc_limit_mb=1024 \
      -max_len=65536 -print_final_stats=1 "${dict[@]}" -artifact_prefix="$build/fuzz/artifacts/$name-" \
      "$corpus" "${existing[@]}" >"$build/fuzz/$name.log" 2>&1; then
    echo "!! $name found a fault: see $build/fuzz/$name.log and $build/fuzz/artifacts/"
    tail -n 40 "$build/fuzz/$name.log"
    failed=1
  else
    grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$build/fuzz/$name.log" | tr '\n' ' '
    echo
  fi
done <"$build/fuzz/targets.txt"
exit $failed
