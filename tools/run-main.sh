#!/usr/bin/env bash
# `make run`: a device of its own, made anew for each run in a fresh folder
# (printed first), prepared with the stand-in main application, a few tasks
# with reminders and an alarm note. The default device and every device the
# user made are left as they are.
# With a display it opens the home screen, from which every program starts.
# Without one it tells the story headless, one stage after the other: one
# change in the settings wizard, a sync that registers the task reminders, a
# reminder that fires and is dismissed, an alarm note that fires, plays, is
# snoozed and comes back, a tab shortcut that brings the main application up
# on its tab. Each stage whose program is not built says so and is skipped.
# It prints the registry change, the notifications and the journal, names the
# folder of its screenshots, and ends every program it started.
set -euo pipefail
build=${1:-build}
pocket_binary=$(realpath "$build/bin/pocket")
work=$(mktemp -d "${TMPDIR:-/tmp}/pocket-run.XXXXXX")
export POCKET_DEVICE="$work/device"
pocket() { "$pocket_binary" "$@"; }
built() { [ -e "$build/bin/$1" ]; }
stage() { printf '\n== %s\n' "$*"; }
skipped() { echo "skipped: $1 is not built on this branch yet"; }
# Programs start slowly on a busy machine, so no fixed pause is long enough:
# the story waits (up to a minute) for what it needs to have happened.
wait_for() {
  local deadline=$((SECONDS + 60))
  until "$@"; do
    ((SECONDS < deadline)) || { echo "gave up waiting for: $*" >&2; return 0; }
    sleep 0.1
  done
}
journal_has() { [ "$(pocket journal | grep -cE "$1")" -ge "${2:-1}" ]; }  # PATTERN [COUNT]
launcher_done() { journal_has 'ALTabLauncher\.exe.*message\.send' && ! pocket ps | grep -q 'ALTabLauncher'; }

echo "Device of this run: $POCKET_DEVICE (look inside: pocket --device $(printf %q "$POCKET_DEVICE") journal)"
pocket init >/dev/null
# Every run tells the same story at the same device time, so that its
# account and its pictures (docs/run, `make docs`) come out the same.
pocket clock set "2026-12-16 08:00:00"

# The task times follow the device clock.
now=$(date -d "$(pocket clock get)" +%s)
at() { date -d "@$((now + $1 * 60))" '+%Y-%m-%d %H:%M:%S'; }  # $1 minutes on
shots="$work/shots"
mkdir -p "$shots"
cat >"$work/tasks.json" <<JSON
[{"props": {"0x0037001F": "Buy milk", "0x41050040": "$(at 60)", "0x45030002": 1, "0x45010003": 15}},
 {"props": {"0x0037001F": "Call the plumber", "0x41050040": "$(at 180)", "0x45030002": 1, "0x45010003": 30}},
 {"props": {"0x0037001F": "Return the library books", "0x41050040": "$(at 120)", "0x45030002": 1, "0x45010003": 15, "0x410F0002": 1}}]
JSON
pocket db import "Tasks Database" "$work/tasks.json"
# One alarm note, due after the first task reminder.
python3 "$(dirname "$0")/alarm-note.py" "$(at 70)" >"$work/note.json"
pocket db import AlmanorAN "$work/note.json"
note_id=$(pocket db dump AlmanorAN --json | python3 -c 'import json, sys; print(json.load(sys.stdin)[0]["oid"])')
if built ALNotification; then
  pocket notify add --at "$(at 70)" --run ALNotification --args "AlarmNote $note_id" >/dev/null
fi
# The wizard's change is from 15 min, a new device's default (stored, so
# that the registry diff shows the change), to 30.
cav='HKCU\Software\Velmor\Almanor4\CAV'
pocket reg set "$cav" ReminderDefaultTime --dword 15
pocket reg export >"$work/before.reg"
# Every program this script starts (the main application, the wizard's
# restart of it, whatever a stage leaves) is ended at the end.
stop_started() {
  pocket ps | while read -r pid path; do
    echo "ending $path ($pid)"
    pocket stop "$pid" >/dev/null || true
  done
}
trap stop_started EXIT
pocket journal clear
pocket start Almanor >/dev/null
wait_for journal_has ' almanor\.start '  # its window is up before the wizard looks for it

if [ "${POCKET_HEADLESS:-}" != 1 ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  pocket run
  exit 0
fi


stage "Settings wizard: General, \"30 min\", Finish"
cat >"$work/walk.script" <<'SCRIPT'
shot 1-start.png
tap-text "General"
shot 2-general.png
select 1018 "30 min"
shot 3-30-min.png
tap-text "Finish"
SCRIPT
pocket run --headless --script "$work/walk.script" --shots "$shots" ALSettings tabbed
wait_for journal_has ' almanor\.start ' 2  # the restarted main application is up
echo "ReminderDefaultTime was 15, is now $(pocket reg get "$cav" ReminderDefaultTime)"
echo "Running programs after Finish:"
pocket ps

stage "Sync: the task scan registers the task reminders"
if built ALNotification; then
  pocket event sync --wait
else
  skipped ALNotification
fi

stage "A task reminder fires and is dismissed"
printf 'shot 4-reminder.png\ntap-text "Dismiss"\n' >"$work/dismiss.script"
if built ALNotification; then
  pocket notify fire --until "$(at 60)" --script "$work/dismiss.script" --shots "$shots"
else
  skipped ALNotification
fi

stage "An alarm note fires, plays, is snoozed and comes back"
# Its first alarm is registered as the note editor does; the monitor's snooze
# registers the next. Under virtual time the waits for its sound take none.
printf 'shot 6-alarm-note.png\nwait 6\ntap-text "Snooze"\nshot 7-snooze.png\ntap-text "5 Minutes"\n' \
  >"$work/snooze.script"
printf 'shot 8-back.png\nwait 6\ntap-text "Dismiss"\n' >"$work/dismiss-note.script"
if built ALNotification; then
  POCKET_VIRTUAL_TIME=1 pocket notify fire --until "$(at 70)" --script "$work/snooze.script" --shots "$shots"
  echo "Note $note_id fired at $(at 70) and snoozed:"
  pocket notify list | grep "AlarmNote $note_id" || true
  POCKET_VIRTUAL_TIME=1 pocket notify fire --until "$(at 10)" --script "$work/dismiss-note.script" --shots "$shots"
  echo "Back after its snooze and dismissed:"
  pocket notify list | grep "AlarmNote $note_id" || true
else
  skipped ALNotification
fi

stage "The \"Tasks\" shortcut brings the main application up on its tab"
printf 'shot 5-programs.png\ntap-text "Tasks"\nkey escape\n' >"$work/tab.script"
if built ALTabLauncher && built Programs; then
  pocket run --headless --script "$work/tab.script" --shots "$shots"
  wait_for launcher_done  # the launcher's messages have arrived
  pocket journal | grep -E 'ALTabLauncher|almanor\.message' || true
else
  skipped ALTabLauncher
fi

stage "Registry changes"
diff -u --label before --label after "$work/before.reg" <(pocket reg export) || true

stage "Notifications"
pocket notify list

stage "Journal: the programs, the changed default, the notifications, the sound and the light"
pocket journal | grep -E ' (process\.|notify\.|reminder\.|sound\.|light\.|vibration|almanor\.start)|value=ReminderDefaultTime' || true

stage "Screenshots: $shots"
ls "$shots"
rm -f "$work"/*.script "$work"/*.json "$work"/*.reg
