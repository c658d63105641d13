#!/usr/bin/env bash
# Regenerates the screenshots in docs/screenshots: the home screen, every page
# of the wizard in tabbed mode, and its first page in wizard mode. Run after
# changing a page (`make screenshots`).
set -euo pipefail
build=${1:-build}
pocket="$(realpath "$build/bin/pocket")"
out=docs/screenshots
device=$(mktemp -d)
trap 'rm -rf "$device"' EXIT
mkdir -p "$out"
"$pocket" --device "$device" init >/dev/null

printf 'shot programs.png\nkey escape\n' >"$device/home.script"
"$pocket" --device "$device" run --headless --virtual-time --script "$device/home.script" --shots "$out"

pages=(Calendar Tasks Contacts Dialing Notes Globals General Fonts Paging Tabs "Contact Order" Colors Miscellaneous)
script="$device/tabbed.script"
: >"$script"
for i in "${!pages[@]}"; do
  name=$(printf '%02d-%s' "$i" "${pages[$i]// /-}" | tr '[:upper:]' '[:lower:]')
  printf 'tap-text "Pages"\ntap-text "%s"\nshot tabbed-%s.png\n' "${pages[$i]}" "$name" >>"$script"
done
echo 'tap-text "Cancel"' >>"$script"
"$pocket" --device "$device" run --headless --virtual-time --script "$script" --shots "$out" ALSettings tabbed

printf 'shot wizard-00-calendar.png\ntap-text "Cancel"\n' >"$device/wizard.script"
"$pocket" --device "$device" run --headless --virtual-time --script "$device/wizard.script" --shots "$out" ALSettings
ls "$out"
