#!/usr/bin/env bash
# What the tests need beyond the build: the reference PMTiles reader from npm (pinned by its
# lock file) and tiles made by tilemaker from a real OpenStreetMap extract. Both are kept
# between runs.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f tests/interop/js/node_modules/pmtiles/package.json ] || npm ci --prefix tests/interop/js --no-audit --no-fund --silent
donnees/osm_test.sh build
