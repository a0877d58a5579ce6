#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs those of the given Debian packages whose files are missing (as root, or with sudo).
# Each package is checked by what it provides (a command, a pkg-config module, a font, a
# compiler runtime), so the check works on any system; apt-get is called only when something
# is missing, and only where apt exists. Does nothing, and needs no rights, when everything
# is there.
#
# The name libclang-rt-dev stands for the compiler runtime (libFuzzer, sanitizers) of the
# installed clang: libclang-rt-<major>-dev on Debian.
set -euo pipefail

clang_major() {
    clang --version 2>/dev/null | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n 1
}

has_pkg_config_module() {
    command -v pkg-config >/dev/null && pkg-config --exists "$1"
}

has_fuzzer_runtime() {
    command -v clang >/dev/null || return 1
    local runtime_dir
    runtime_dir=$(clang -print-runtime-dir 2>/dev/null) || return 1
    compgen -G "$runtime_dir/libclang_rt.fuzzer*.a" >/dev/null ||
        compgen -G "$runtime_dir/*/libclang_rt.fuzzer*.a" >/dev/null
}

# A header the C++ compiler finds, for libraries that ship no pkg-config file.
has_header() {
    command -v c++ >/dev/null && echo "#include <$1>" | c++ -E -x c++ - >/dev/null 2>&1
}

has_font() {
    command -v fc-list >/dev/null && [[ -n "$(fc-list "$1")" ]]
}

# Whether what the package provides is already there.
is_present() {
    case "$1" in
    cmake | clang | pkg-config | appstream | lintian) command -v "${1/appstream/appstreamcli}" >/dev/null ;;
    g++) command -v g++ >/dev/null || command -v c++ >/dev/null ;;
    desktop-file-utils) command -v desktop-file-validate >/dev/null ;;
    libsdl2-dev) has_pkg_config_module sdl2 ;;
    libsdl2-image-dev) has_pkg_config_module SDL2_image ;;
    libsdl2-ttf-dev) has_pkg_config_module SDL2_ttf ;;
    libfontconfig-dev | libfontconfig1-dev) has_pkg_config_module fontconfig ;;
    libpugixml-dev) has_pkg_config_module pugixml ;;
    libpng-dev) has_pkg_config_module libpng ;;
    libcadical-dev) has_header cadical.hpp ;;
    libgtest-dev) has_pkg_config_module gtest ;;
    libbenchmark-dev) has_pkg_config_module benchmark ;;
    fonts-freefont-ttf) has_font FreeSans ;;
    fonts-noto-cjk) has_font "Noto Sans CJK JP" ;;
    gettext) command -v xgettext >/dev/null && command -v msgfmt >/dev/null ;;
    libclang-rt-dev) has_fuzzer_runtime ;;
    *) command -v dpkg-query >/dev/null &&
        dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed" ;;
    esac
}

missing=()
for package in "$@"; do
    is_present "$package" || missing+=("$package")
done
((${#missing[@]})) || exit 0

if ! command -v apt-get >/dev/null; then
    echo "Missing: ${missing[*]} (Debian package names). Install them with your system's" \
         "package manager." >&2
    exit 1
fi

to_install=()
for package in "${missing[@]}"; do
    if [[ $package == libclang-rt-dev ]]; then
        major=$(clang_major)
        # Before clang is installed its version is unknown; its runtime comes in a second round.
        [[ -n $major ]] && package="libclang-rt-$major-dev" || continue
    fi
    to_install+=("$package")
done
echo "Installing ${to_install[*]}"
sudo=()
((EUID == 0)) || sudo=(sudo)
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${to_install[@]}"
if [[ " ${missing[*]} " == *" libclang-rt-dev "* ]] && ! has_fuzzer_runtime; then
    major=$(clang_major)
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends \
        "libclang-rt-$major-dev"
fi
