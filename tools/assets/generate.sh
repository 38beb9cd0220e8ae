#!/usr/bin/env bash
# Rebuilds the game's pictures, the icon and the embedded fonts from their sources: Fluent Emoji
# (pinned in package.json) and our own drawings in the Python files here; then docs/pictures.png
# from the game's screens (contact_sheet.sh).
# Installs what it needs first. The build never runs this; it uses the committed files.
set -euo pipefail
cd "$(dirname "$0")"

packages=(librsvg2-bin python3-pil fonts-comic-neue fonts-liberation2)
# Node may come from elsewhere than Debian (its npm then comes with it): only add Debian's
# when there is none at all.
command -v npm >/dev/null || packages+=(npm)
../setup.sh "${packages[@]}"

if [[ ! -f node_modules/fluentui-emoji/package.json ]] ||
   ! grep -q '"version": "1.3.0"' node_modules/fluentui-emoji/package.json; then
  npm ci --no-audit --no-fund --loglevel=error
fi

# Debian's Python has PIL; another python3 earlier on PATH may not.
/usr/bin/python3 -B make_pictures.py
./contact_sheet.sh
