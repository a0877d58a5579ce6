#!/bin/sh
# Rebuilds data/puzzles/ from the pictures in this folder and checks every puzzle.
#   tools/pictures/make_puzzles.sh [path/to/tavlo-picture]
# Each tools/pictures/<collection>/<name>.txt becomes data/puzzles/<collection>/<name>.<format>.
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
tool=${1:-tavlo-picture}
status=0
for picture in "$here"/*/*.txt; do
    collection=$(basename "$(dirname "$picture")")
    mkdir -p "$root/data/puzzles/$collection"
    "$tool" --check "$picture" "$root/data/puzzles/$collection" || status=1
done
exit $status
