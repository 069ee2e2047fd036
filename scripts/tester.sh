#!/usr/bin/env bash
# The README's second command: installs what is missing, builds, and runs every test.
# Interface tests open real windows on their own X server (Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependances.sh
scripts/construire.sh
scripts/donnees_tests.sh
ctest --preset defaut -j "$(nproc)"
