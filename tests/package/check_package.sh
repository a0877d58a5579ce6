#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a user gets it. Makes a source tarball with `git archive` (the
# committed tree plus uncommitted changes to tracked files), builds tavlo_<version>_<arch>.deb
# from the unpacked tarball with tools/build_deb.sh, installs it into a scratch root with
# `dpkg -x`, runs the programs from there, and checks the package and its files with lintian,
# desktop-file-validate, appstreamcli and mandoc. Any complaint fails the run.
#   tests/package/check_package.sh [WORK_FOLDER]    (default build-test-package)
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(realpath -m "${1:-build-test-package}")
rm -rf "$work"
mkdir -p "$work"

fail() {
    echo "check_package: $*" >&2
    exit 1
}

version=$(sed -n 's/^project(Tavlo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[[ -n $version ]] || fail "no version in CMakeLists.txt"
tarball="$work/tavlo-$version.tar.gz"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # A commit object of the working tree, made without touching it; the names only satisfy
    # git where none are configured.
    tree=$(git -c user.name=tavlo -c user.email=tavlo@localhost stash create)
    git archive --prefix="tavlo-$version/" -o "$tarball" "${tree:-HEAD}"
else
    # An unpacked tarball has no history: it is packed again as it stands.
    tar --exclude='./build*' --transform="s|^\.|tavlo-$version|" -czf "$tarball" .
fi
tar -xzf "$tarball" -C "$work"
echo "Building the package from $(basename "$tarball")"
deb=$("$work/tavlo-$version/tools/build_deb.sh" "$work/build")
[[ $(basename "$deb") == "tavlo_${version}_$(dpkg --print-architecture).deb" ]] ||
    fail "unexpected package name $deb"

dpkg-deb --info "$deb"
root="$work/root"
dpkg -x "$deb" "$root"
for file in usr/games/tavlo usr/bin/tavlo-analyze usr/bin/tavlo-picture usr/bin/tavlo-generate \
    usr/share/man/man6/tavlo.6.gz usr/share/man/man1/tavlo-analyze.1.gz \
    usr/share/man/man1/tavlo-picture.1.gz usr/share/man/man1/tavlo-generate.1.gz usr/share/doc/tavlo/changelog.gz \
    usr/share/doc/tavlo/copyright usr/share/applications/io.github.tavlo.Tavlo.desktop \
    usr/share/metainfo/io.github.tavlo.Tavlo.metainfo.xml usr/share/tavlo/images/tavlo.png \
    usr/share/locale/de/LC_MESSAGES/tavlo.mo usr/share/locale/ja/LC_MESSAGES/tavlo.mo; do
    [[ -f $root/$file ]] || fail "$file is not in the package"
done

# The programs, run from the scratch root with a home of their own.
home="$work/home"
mkdir -p "$home"
export XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_STATE_HOME="$home/state"
export SDL_VIDEODRIVER=offscreen
[[ $("$root/usr/games/tavlo" --version) == "Tavlo $version" ]] || fail "tavlo --version"
[[ $("$root/usr/bin/tavlo-analyze" --version) == "tavlo-analyze $version" ]] ||
    fail "tavlo-analyze --version"
[[ $("$root/usr/bin/tavlo-picture" --version) == "tavlo-picture (Tavlo) $version" ]] ||
    fail "tavlo-picture --version"
[[ $("$root/usr/bin/tavlo-generate" --version) == "tavlo-generate (Tavlo) $version" ]] ||
    fail "tavlo-generate --version"
"$root/usr/bin/tavlo-generate" --help >/dev/null
"$root/usr/bin/tavlo-generate" --size 10x10 --seed 1 "$work/generated.non" >/dev/null ||
    fail "tavlo-generate"
[[ $("$root/usr/bin/tavlo-analyze" "$work/generated.non") == *" unique=yes "*" difficulty=medium"* ]] ||
    fail "tavlo-analyze on a generated puzzle"
"$root/usr/bin/tavlo-analyze" --help >/dev/null
# The installed programs find the installed catalogues beside them.
[[ $(LANGUAGE=de "$root/usr/bin/tavlo-analyze" --help) == "Aufruf: tavlo-analyze"* ]] ||
    fail "tavlo-analyze --help is not German under LANGUAGE=de"
[[ $(LANGUAGE=fr "$root/usr/games/tavlo" --help) == "Utilisation"* ]] ||
    fail "tavlo --help is not French under LANGUAGE=fr"
"$root/usr/bin/tavlo-picture" --help >/dev/null
analysis=$("$root/usr/bin/tavlo-analyze" "$root/usr/share/tavlo/puzzles/starter/heart.non")
[[ $analysis == *" unique=yes "* ]] || fail "tavlo-analyze on an installed puzzle: $analysis"
printf 'title: Dot\n---\n.X.\nXXX\n' >"$work/dot.txt"
"$root/usr/bin/tavlo-picture" --check "$work/dot.txt" "$work/dot.non" >/dev/null ||
    fail "tavlo-picture --check"
if "$root/usr/games/tavlo" "$work/missing.non" 2>"$work/missing.txt"; then
    fail "tavlo started on a missing file"
fi
# The game finds its data beside it and its fonts through fontconfig, draws its menu and
# ends cleanly when the session ends.
status=0
timeout --preserve-status -s TERM 3 "$root/usr/games/tavlo" 2>"$work/game-errors.txt" || status=$?
[[ $status == 0 && ! -s $work/game-errors.txt ]] ||
    fail "the installed game ended with status $status: $(cat "$work/game-errors.txt")"

echo "desktop-file-validate:"
output=$(desktop-file-validate "$root/usr/share/applications/io.github.tavlo.Tavlo.desktop" 2>&1) ||
    fail "desktop-file-validate: $output"
[[ -z $output ]] || fail "desktop-file-validate: $output"
echo "  (nothing to report)"

echo "appstreamcli validate --no-net:"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.tavlo.Tavlo.metainfo.xml" ||
    fail "appstreamcli validate"

echo "mandoc -T lint -W warning:"
for page in "$root"/usr/share/man/man*/*.gz; do
    output=$(mandoc -T lint -W warning "$page" 2>&1) || fail "mandoc: $output"
    [[ -z $output ]] || fail "mandoc: $output"
done
echo "  (nothing to report)"

echo "lintian --show-overrides:"
# Every tag is shown, the overridden ones (O:) with their reasons; an error (E:) or a warning
# (W:) fails the run. Run as root, lintian only warns on stderr that it should not be.
output=$(lintian --fail-on none --show-overrides "$deb" 2>/dev/null) || fail "lintian could not check the package"
echo "$output"
! grep -q '^[EW]: ' <<<"$output" || fail "lintian found errors or warnings"
echo "Package checks: tavlo_${version} passed"
