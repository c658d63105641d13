#!/usr/bin/env bash
# Regenerates docs/gallery.png: the control gallery (tests/gallery) as its own
# script's `shot` step takes it, on a fresh device (`make gallery-shot`).
set -euo pipefail
build=${1:-build}
pocket="$(realpath "$build/bin/pocket")"
device=$(mktemp -d)
trap 'rm -rf "$device"' EXIT
"$pocket" --device "$device" init >/dev/null
"$pocket" --device "$device" run --headless --virtual-time --script tests/gallery/gallery.script \
  --shots "$device/shots" "$(realpath "$build/bin/gallery")"
cp "$device/shots/gallery.png" docs/gallery.png
echo docs/gallery.png
