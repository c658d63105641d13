#!/usr/bin/env bash
# `make docs`: every picture in docs/ made again from the build named by $1
# (default build): the programs' screenshots, the reminder, the gallery, the
# demonstration program and the pictures of the story of `make run`. $DOCS
# names another folder than docs (the test that checks they are current).
set -euo pipefail
build=${1:-build}
tools=$(dirname "$0")
export DOCS=${DOCS:-docs}
mkdir -p "$DOCS/run" "$DOCS/screenshots"
"$tools/screenshots.sh" "$build" >/dev/null
"$tools/gallery-shot.sh" "$build"
"$tools/reminder-shot.sh" "$build"
"$tools/demo-shot.sh" "$build"
# The story's pictures: those docs/run shows.
account=$(POCKET_HEADLESS=1 "$tools/run-main.sh" "$build")
shots=$(sed -n 's/^== Screenshots: //p' <<<"$account")
for picture in 3-30-min 4-reminder 5-programs 6-alarm-note 7-snooze 8-back; do
  cp "$shots/$picture.png" "$DOCS/run/$picture.png"
done
rm -rf "$(dirname "$shots")"
echo "$DOCS: screenshots/, run/, gallery.png, reminder.png, demo.png"
