#!/usr/bin/env bash
# Regenerates the screenshots in docs/screenshots: the home screen, every page
# of the wizard in tabbed mode, and its first page in wizard mode. Run after
# changing a page (`make screenshots`).
set -euo pipefail
build=${1:-build}
pocket="$(realpath "$build/bin/pocket")"
out=docs/screenshots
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
ls "$out"
