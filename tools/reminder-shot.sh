#!/usr/bin/env bash
# Regenerates docs/reminder.png: a reminder added and fired with `pocket` on a
# fresh device, its window as a script's `shot` step takes it before the
# script dismisses it (`make reminder-shot`); into $DOCS instead of docs when
# set.
source "$(dirname "$0")/fresh-device.sh"
pocket clock set "2026-12-16 09:45:00"
pocket notify add --at "2026-12-16 09:45:00" --title "Task Reminder" \
  --text "Buy milk and bread on the way home" --sound Alarm1.wav --flags 29 >/dev/null
printf 'shot reminder.png\ntap-text "Dismiss"\n' >"$device/dismiss.script"
POCKET_HEADLESS=1 pocket notify fire --until "2026-12-16 10:00:00" \
  --script "$device/dismiss.script" --shots "$device/shots"
cp "$device/shots/reminder.png" "${DOCS:-docs}/reminder.png"
echo "${DOCS:-docs}/reminder.png"
