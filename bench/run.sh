#!/bin/sh
# Runs every benchmark section (bench/sections/*.sh) against the peer
# archivers and prints times, ratios and peak memory.  Before a section times
# whole extractions it checks that every tool makes the same files with the
# same bytes (bench/same_outputs.sh); the decoders timed alone check every
# CRC-32 and fail on a mismatch.  Inputs are generated once into bench/data/.
# Usage: bench/run.sh [build-dir] [section-name...]
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-build}
[ $# -gt 0 ] && shift
export ROOT BRINDLEMOOR="$ROOT/$BUILD/brindlemoor" DATA="$ROOT/bench/data"
mkdir -p "$DATA"
for s in "$ROOT"/bench/sections/*.sh; do
  name=$(basename "$s" .sh)
  if [ $# -gt 0 ]; then
    case " $* " in *" $name "*) ;; *) continue ;; esac
  fi
  echo "=== $name"
  sh "$s"
done
