#!/usr/bin/env bash
# Regenerates docs/demo.png: the demonstration program (tests/demo) as it
# starts, as a script's `shot` step takes it, on a fresh device; into $DOCS
# instead of docs when set.
source "$(dirname "$0")/fresh-device.sh"
printf 'shot demo.png\nclose\n' >"$device/demo.script"
pocket run --headless --virtual-time --script "$device/demo.script" --shots "$device/shots" \
  "$(realpath "$build/bin/demo")" || true  # the demo exits with a code of its own when closed
cp "$device/shots/demo.png" "${DOCS:-docs}/demo.png"
echo "${DOCS:-docs}/demo.png"
