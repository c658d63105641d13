#!/usr/bin/env bash
# Regenerates the screenshots in docs/screenshots: the home screen, every page
# of the wizard in tabbed mode, its first page in wizard mode, a task
# reminder the monitor registered, an alarm note with its menu, and the
# editor of a new note. Run after changing a page (`make screenshots`; `make
# docs` makes every picture). $DOCS names another folder than docs.
set -euo pipefail
build=${1:-build}
pocket="$(realpath "$build/bin/pocket")"
out=${DOCS:-docs}/screenshots
device=$(mktemp -d)
# The wizard starts the main application again as it ends: every program
# still running on the device is stopped before the device goes.
cleanup() {
  local pid
  for pid in $("$pocket" --device "$device" ps 2>/dev/null | cut -d' ' -f1); do
    "$pocket" --device "$device" stop "$pid" >/dev/null 2>&1 || true
  done
  rm -rf "$device"
}
trap cleanup EXIT
mkdir -p "$out"
"$pocket" --device "$device" init >/dev/null
# As after the main application's first start, which writes its tab names.
"$pocket" --device "$device" reg set 'HKCU\Software\Velmor\Almanor4' lTabs \
  --sz 'Calendar…Tasks…Contacts…Notes…Search'

printf 'shot programs.png\nkey escape\n' >"$device/home.script"
"$pocket" --device "$device" run --headless --virtual-time --script "$device/home.script" --shots "$out"

pages=(Calendar Tasks Contacts Dialing Notes Globals General Fonts Paging Tabs "Contact Order" Colors Miscellaneous)
# Steps before a page's picture: the list pages show a row selected.
declare -A before=([Colors]='select 1079 4' [Miscellaneous]='select 1097 6')
script="$device/tabbed.script"
: >"$script"
for i in "${!pages[@]}"; do
  name=$(printf '%02d-%s' "$i" "${pages[$i]// /-}" | tr '[:upper:]' '[:lower:]')
  printf 'tap-text "Pages"\ntap-text "%s"\n' "${pages[$i]}" >>"$script"
  [ -n "${before[${pages[$i]}]:-}" ] && echo "${before[${pages[$i]}]}" >>"$script"
  printf 'shot tabbed-%s.png\n' "$name" >>"$script"
done
echo 'tap-text "Cancel"' >>"$script"
"$pocket" --device "$device" run --headless --virtual-time --script "$script" --shots "$out" ALSettings tabbed

printf 'shot wizard-00-calendar.png\ntap-text "Cancel"\n' >"$device/wizard.script"
"$pocket" --device "$device" run --headless --virtual-time --script "$device/wizard.script" --shots "$out" ALSettings
# A task reminder: a task imported, the monitor's scan at the end of a sync,
# and the reminder it registered fired at its time.
"$pocket" --device "$device" clock set "2026-12-16 09:45:00" >/dev/null
printf '[{"props": {"0x45030002": 1, "0x45010003": 15, "0x41050040": "2026-12-16 10:00:00", %s}}]\n' \
  '"0x0037001F": "Buy milk and bread on the way home"' >"$device/tasks.json"
"$pocket" --device "$device" db import "Tasks Database" "$device/tasks.json" >/dev/null
"$pocket" --device "$device" run --headless ALNotification AppRunAfterSync
printf 'shot task-reminder.png\ntap-text "Dismiss"\n' >"$device/task.script"
POCKET_HEADLESS=1 "$pocket" --device "$device" notify fire --until "2026-12-16 09:45:00" \
  --script "$device/task.script" --shots "$out"

# An alarm note, shown by the monitor.
python3 "$(dirname "$0")/alarm-note.py" "2026-12-16 10:00:00" 1 >"$device/note.json"
"$pocket" --device "$device" db import AlmanorAN "$device/note.json" >/dev/null
printf 'shot alarm-note.png\ntap-text "Snooze"\nshot alarm-note-snooze.png\nkey escape\ntap-text "Dismiss"\n' \
  >"$device/note.script"
"$pocket" --device "$device" run --headless --virtual-time --script "$device/note.script" --shots "$out" \
  ALNotification AlarmNote 1
# The new-note editor as the "New Alarm Note" shortcut opens it; a tap on
# the ink area leaves a dot.
printf 'tap 203\nselect 201 "In 1 hour"\nshot alarm-note-editor.png\ntap-text "Cancel"\n' >"$device/editor.script"
"$pocket" --device "$device" run --headless --virtual-time --script "$device/editor.script" --shots "$out" \
  ALNewAlarmNote
ls "$out"
