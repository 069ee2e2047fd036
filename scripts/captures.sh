#!/usr/bin/env bash
# Redraws the screenshots of the interface (home light and dark, Arabic, chapter, sheet in
# French and English with its French version, zoom view, search, language dialog, share
# dialog, sources and licences, the emergency tab, the assistant and the plan, the plants tab,
# a plant's sheet and a comparison) in build/captures/, from the window tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependances.sh
scripts/construire.sh
for t in test_interface test_ecrans_urgence test_ecrans_plantes; do
  xvfb-run -a -s "-screen 0 1600x1600x24 -nolisten tcp" env QT_QPA_PLATFORM=xcb "build/tests/$t"
done
ls build/captures
