#!/usr/bin/env bash
# Installs every Debian package the build and the tests need, then the page dependencies.
# Safe to run again: it only installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config git ca-certificates
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  libsqlite3-dev sqlite3 libssl-dev openssl zlib1g-dev
  nlohmann-json3-dev libfmt-dev libpcre2-dev libzip-dev libarchive-dev
  libargon2-dev libutf8proc-dev libhowardhinnant-date-dev libsecret-1-dev
  libwebkit2gtk-4.1-dev libgtk-3-dev libbrotli-dev xvfb xauth webkit2gtk-driver dbus-x11 poppler-utils fonts-wqy-microhei
  dovecot-imapd bind9-dnsutils dnsmasq iproute2 gnome-keyring age isync
  libmail-imapclient-perl libio-socket-ssl-perl python3 nodejs
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [ -f frontend/package-lock.json ]; then
  stamp=frontend/node_modules/.korvanta-lock
  if [ ! -f "$stamp" ] || ! cmp -s frontend/package-lock.json "$stamp"; then
    (cd frontend && npm ci --no-audit --no-fund)
    cp frontend/package-lock.json "$stamp"
  fi
fi
