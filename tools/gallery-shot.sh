#!/usr/bin/env bash
# Regenerates docs/gallery.png: the control gallery (tests/gallery) as its own
# script's `shot` step takes it, on a fresh device (`make gallery-shot`); into
# $DOCS instead of docs when set.
source "$(dirname "$0")/fresh-device.sh"
pocket run --headless --virtual-time --script tests/gallery/gallery.script \
  --shots "$device/shots" "$(realpath "$build/bin/gallery")"
cp "$device/shots/gallery.png" "${DOCS:-docs}/gallery.png"
echo "${DOCS:-docs}/gallery.png"
