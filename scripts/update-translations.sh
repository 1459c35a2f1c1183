#!/usr/bin/env bash
# Brings translations/voske_en.ts up to date with the texts marked in the
# sources: new texts come in unfinished, texts no longer marked go. Then
# translate the unfinished ones (Qt Linguist, or by hand) and commit.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
"$lupdate" -silent -locations none -no-obsolete -source-language ja -target-language en \
    src tools -ts translations/voske_en.ts
