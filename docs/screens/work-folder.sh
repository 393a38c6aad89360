# Sourced by the scripts that take the screens (with $root set): makes $work, a
# folder the game runs in, holding a Data folder of links to the shipped assets
# (without the score file) and a private runtime folder, removed at exit.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/Data" "$work/run"
chmod 700 "$work/run"
for file in "$root"/Data/*; do
  [[ $(basename "$file") == score.txt ]] || ln -s "$file" "$work/Data/"
done
