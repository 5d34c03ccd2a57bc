#!/usr/bin/env bash
# The Debian package by Debian's rules: lintian finds no error and no
# warning in it; apt-get installs it with its dependencies; what it
# installed runs; apt-get removes and purges it, leaving nothing behind.
# Given a package (the release's, dist/guerrero_*.deb), it tests that one;
# otherwise it builds one as the release does.
# It changes the system, so CI runs it as root; it is not part of the
# README's test command.
# Usage: test_deb_package.sh [PACKAGE.deb]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT

fail() {
  echo "FAIL $*" >&2
  exit 1
}

if [ $# -ge 1 ]; then
  package=$(realpath "$1")
else
  cmake -C "$root/cmake/package_settings.cmake" -S "$root" -B "$build" >/dev/null
  cmake --build "$build" --target guerrero_deb -j"$(nproc)" >/dev/null
  package=$(ls "$build"/package/guerrero_*.deb)
fi
echo "package: $(basename "$package")"
field() {
  dpkg-deb -f "$package" "$1"
}
field Depends | grep -q 'libncursesw6' || fail "Depends lacks libncursesw6"
field Depends | grep -q 'libstdc++6' || fail "Depends lacks libstdc++6"
[ "$(field Suggests)" = bash-completion ] || fail "Suggests is «$(field Suggests)», not bash-completion"

# lintian says that it would rather not run as root, which CI is.
echo "lintian:"
lintian --fail-on error,warning "$package" 2> >(grep -v 'running with root privileges' >&2) ||
  fail "lintian finds errors or warnings"

apt-get install -y -qq "$package" >/dev/null
# Debian puts games in /usr/games, on every user's PATH but not on root's.
export PATH="$PATH:/usr/games"
[ "$(command -v guerrero)" = /usr/games/guerrero ] || fail "guerrero is not in /usr/games"
installed_version=$(guerrero --version | head -n 1)
echo "installed: $installed_version"
[ "$installed_version" = "guerrero $(field Version)" ] ||
  fail "--version says «$installed_version»"
manual=$(man -w 6 guerrero) || fail "man -w 6 guerrero finds no page"
zgrep -q "^\.TH GUERRERO 6 .*\"guerrero $(field Version)\"" "$manual" ||
  fail "the manual page $manual does not carry the version $(field Version)"
zcat /usr/share/doc/guerrero/changelog.gz | head -n 1 | grep -qF "guerrero ($(field Version))" ||
  fail "the changelog does not begin with this version"
[ -f /usr/share/bash-completion/completions/guerrero ] || fail "no bash completion installed"
guerrero -n 2 --seed 1 --format json >/dev/null || fail "the installed program cannot make a batch"
[ -f /usr/share/doc/guerrero/guerrero.schema.json ] || fail "no JSON Schema installed beside the licence"

apt-get remove -y -qq guerrero >/dev/null
[ ! -e /usr/games/guerrero ] || fail "/usr/games/guerrero is still there after removal"
# The package has no configuration files, so removing it leaves nothing
# for a purge; dpkg's purge still makes sure of it.
dpkg --purge guerrero >/dev/null 2>&1
[ ! -e /usr/share/doc/guerrero ] || fail "/usr/share/doc/guerrero is still there after purging"
dpkg-query -W guerrero 2>/dev/null && fail "dpkg still knows guerrero after purging"
echo "the package passes lintian, installs, runs, and is removed and purged cleanly"
