#!/usr/bin/env bash
# Makes sure the Debian packages the build needs are installed: as root it
# installs the missing ones, otherwise it names them and stops.
set -euo pipefail

needed=(g++ cmake make pkg-config libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev
        libcli11-dev nlohmann-json3-dev python3 tmux ncurses-bin faketime "$@")

missing=()
for package in "${needed[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "Faltan paquetes de Debian. Instálalos con:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
