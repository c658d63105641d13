# Sourced by the picture scripts: `pocket` of the build named by $1 (default
# build) on a fresh device in a temporary folder, removed at exit.
set -euo pipefail
build=${1:-build}
pocket_binary="$(realpath "$build/bin/pocket")"
device=$(mktemp -d)
trap 'rm -rf "$device"' EXIT
pocket() { "$pocket_binary" --device "$device" "$@"; }
pocket init >/dev/null
