#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the "Generated" sample of the default puzzles with tavlo-generate: three puzzles of
# each difficulty, one of each in colour, from fixed seeds, so that running it again gives
# the same files.
#   tools/make_generated_sample.sh [path/to/tavlo-generate]
set -e
here=$(cd "$(dirname "$0")" && pwd)
folder="$here/../data/puzzles/generated"
tool=${1:-tavlo-generate}
mkdir -p "$folder"
# difficulty size colours seed
while read -r difficulty size colors seed; do
    name="${difficulty}_${size}"
    [ "$colors" -gt 1 ] && name="${name}_colour"
    "$tool" --difficulty "$difficulty" --size "$size" --colors "$colors" --seed "$seed" \
        "$folder/$name.non"
    # The default puzzles carry the project's copyright.
    sed -i '/^id /a copyright "© 2026 The Tavlo developers"' "$folder/$name.non"
done <<'LIST'
easy 10x10 1 1
easy 15x10 1 2
easy 15x15 3 3
medium 15x15 1 1
medium 20x20 1 2
medium 20x15 2 3
hard 15x15 1 1
hard 25x25 1 2
hard 20x20 4 3
expert 20x20 1 4
expert 25x25 1 1
expert 25x20 2 3
LIST
