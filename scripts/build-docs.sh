#!/usr/bin/env bash
# The API reference: Doxygen over engine/include/ into build/docs/docs/html/. Fails when
# a public item has no comment (the reference is built with warnings as errors). The
# main page is docs/mainpage.md; the game maker's pages in docs/ are part of it.
# `cmake --install build/docs --component korvex_docs --prefix DIR` installs it in
# DIR/share/doc/korvex/html.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/deps.sh --docs
cmake -S . -B build/docs -DKORVEX_TESTS=OFF > /dev/null
cmake --build build/docs --target docs
echo "API reference: build/docs/docs/html/index.html (install: cmake --install build/docs --component korvex_docs --prefix DIR)"
