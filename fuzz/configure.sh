#!/usr/bin/env bash
# Configures BUILD_DIR for the sanitizer and fuzzing build: clang, Debug at
# -O1, AddressSanitizer and UBSan on everything, the libFuzzer targets too.
# Used by fuzz/run.sh and .ci/run, so both share one build.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:?usage: fuzz/configure.sh BUILD_DIR}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_FLAGS_DEBUG="-g -O1" -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DSB_FUZZ=ON "${launcher[@]}" >/dev/null
