#!/usr/bin/env bash
# `make run`: the main job on the default device. Until the settings wizard
# exists, it creates the default device and prints its registry.
set -euo pipefail
build=${1:-build}
pocket="$build/bin/pocket"
"$pocket" init
"$pocket" reg export
