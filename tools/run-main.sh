#!/usr/bin/env bash
# `make run`: the default device with the stand-in main application running.
# With a display it opens the home screen in the device's screen window, from
# which every program starts; without one it runs the settings wizard in
# tabbed mode headless along the road of one change (General tab, "30 min",
# Finish), keeps a screenshot of each step, and prints what changed in the
# registry and what the journal recorded.
set -euo pipefail
build=${1:-build}
pocket="$build/bin/pocket"

"$pocket" init --reinstall >/dev/null
before=$(mktemp)
after=$(mktemp)
trap 'rm -f "$before" "$after"' EXIT
"$pocket" reg export >"$before"
"$pocket" journal --clear
"$pocket" start Almanor >/dev/null
sleep 1  # its window is up before the wizard looks for it

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "$pocket" run
else
  shots=$(mktemp -d "${TMPDIR:-/tmp}/alsettings-run.XXXXXX")
  cat >"$shots/walk.script" <<'SCRIPT'
shot 1-start.png
tap-text "General"
shot 2-general.png
select 1018 "30 min"
shot 3-30-min.png
tap-text "Finish"
SCRIPT
  "$pocket" run --headless --script "$shots/walk.script" --shots "$shots" ALSettings tabbed
  sleep 1  # the restarted main application is up
  echo
  echo "Running programs after Finish:"
  "$pocket" ps
  echo
  echo "Screenshots of the walk: $shots"
fi

"$pocket" reg export >"$after"
echo
echo "Registry changes:"
diff -u --label before --label after "$before" "$after" || true
echo
echo "Journal:"
"$pocket" journal
