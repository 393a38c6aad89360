#!/usr/bin/env bash
# Builds the Debian package from the optimised build, runs lintian on it (an error or a
# warning fails), validates its desktop entry and AppStream metainfo, unpacks it into a
# scratch folder and plays the unpacked game headless for a few frames from another
# folder: the best score must land in the scratch XDG_DATA_HOME. Then the same program
# started beside a portable copy of the game's Data (one that holds Title.png) keeps its
# score there.
set -euo pipefail
cd "$(dirname "$0")/.."
app_id=io.github.vellantor.Vellantor

scripts/deps.sh --package
scripts/build-release.sh >/dev/null
rm -f build/release/vellantor_*.deb
(cd build/release && cpack -G DEB >/dev/null)
deb=$(ls build/release/vellantor_*.deb)
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Depends

# lintian's exit status counts errors only, so its E: and W: lines decide; a status above
# 1 is lintian itself failing. Its note that it runs as root (as CI does) is no finding.
lintian_status=0
lintian_report=$(lintian --display-info "$deb" 2>&1) || lintian_status=$?
lintian_report=$(grep -v '^running with root privileges' <<<"$lintian_report" || true)
[[ -n "$lintian_report" ]] && echo "$lintian_report"
if (( lintian_status > 1 )); then
  echo "lintian failed with status $lintian_status" >&2
  exit 1
fi
if grep -q '^[EW]: ' <<<"$lintian_report"; then
  echo "lintian reports errors or warnings on $deb" >&2
  exit 1
fi
echo "lintian: no errors or warnings"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg -x "$deb" "$scratch/root"
usr="$scratch/root/usr"

for file in games/vellantor share/games/vellantor/Data/Title.png share/games/vellantor/Data/icon.png \
            share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml share/man/man6/vellantor.6.gz \
            share/doc/vellantor/{copyright,changelog.gz,README} \
            share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/$app_id.png; do
  [[ -f "$usr/$file" ]] || { echo "missing from the package: /usr/$file" >&2; exit 1; }
done
if [[ -e "$usr/share/games/vellantor/Data/score.txt" ]]; then
  echo "the package holds a best score" >&2
  exit 1
fi
desktop-file-validate "$usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$usr/share/metainfo/$app_id.metainfo.xml"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
mkdir "$scratch/player"
(cd "$scratch/player" && XDG_DATA_HOME="$scratch/xdg" "$usr/games/vellantor" --windowed --frames 30)
score=$(cat "$scratch/xdg/vellantor/score.txt")
[[ "$score" == 4000 && ! -e "$scratch/player/Data" ]] \
  || { echo "the unpacked game did not keep its score in XDG_DATA_HOME" >&2; exit 1; }
echo "unpacked game: best score $score in \$XDG_DATA_HOME/vellantor/score.txt"

mkdir -p "$scratch/portable/Data"
cp "$usr/share/games/vellantor/Data/Title.png" "$scratch/portable/Data/"
(cd "$scratch/portable" && XDG_DATA_HOME="$scratch/xdg2" "$usr/games/vellantor" --windowed --frames 30)
[[ "$(cat "$scratch/portable/Data/score.txt")" == 4000 && ! -e "$scratch/xdg2" ]] \
  || { echo "started beside a portable Data the game did not keep its score there" >&2; exit 1; }
echo "portable copy: best score in Data/score.txt beside it"
