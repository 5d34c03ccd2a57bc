#!/usr/bin/env bash
# Builds the Debian package as a packager would (the program alone, no
# tests), installs it with apt-get, runs what it installed and removes it.
# It changes the system, so CI runs it as root; it is not part of the
# README's test command.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT

fail() {
  echo "FAIL $*" >&2
  exit 1
}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target guerrero -j"$(nproc)" >/dev/null
(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls "$build"/guerrero_*.deb)
echo "package: $(basename "$package")"
dpkg-deb -f "$package" Depends | grep -q 'libncursesw6' || fail "Depends lacks libncursesw6"
dpkg-deb -f "$package" Depends | grep -q 'libstdc++6' || fail "Depends lacks libstdc++6"

apt-get install -y -qq "$package" >/dev/null
installed_version=$(guerrero --version | head -n 1)
echo "installed: $installed_version"
[ "$installed_version" = "guerrero $(dpkg-deb -f "$package" Version)" ] ||
  fail "--version says «$installed_version»"
man -w 6 guerrero >/dev/null || fail "man -w 6 guerrero finds no page"
[ -f /usr/share/bash-completion/completions/guerrero ] || fail "no bash completion installed"
guerrero -n 2 --seed 1 --format json >/dev/null || fail "the installed program cannot make a batch"
[ -f /usr/share/doc/guerrero/guerrero.schema.json ] || fail "no JSON Schema installed beside the licence"

apt-get remove -y -qq guerrero >/dev/null
[ ! -e /usr/bin/guerrero ] || fail "/usr/bin/guerrero is still there after removal"
echo "the package installs, runs and removes cleanly"
