#!/usr/bin/env bash
# Installs the Debian packages the program needs ("run") or the program and every test suite
# ("test", the default), then the page dependencies. Safe to run again: it only installs what is
# missing. Usage: bootstrap.sh [run|test]
set -euo pipefail
cd "$(dirname "$0")/.."
purpose=${1:-test}

packages=(
  build-essential cmake ninja-build pkg-config git ca-certificates
  libsqlite3-dev libssl-dev openssl zlib1g-dev
  nlohmann-json3-dev libfmt-dev libpcre2-dev libzip-dev libarchive-dev
  libargon2-dev libutf8proc-dev libhowardhinnant-date-dev libsecret-1-dev
  libwebkit2gtk-4.1-dev libgtk-3-dev libbrotli-dev xvfb xauth dbus-x11
  bind9-dnsutils libmail-imapclient-perl libio-socket-ssl-perl python3 nodejs
  xdg-utils desktop-file-utils shared-mime-info
)
if [ "$purpose" = test ]; then
  packages+=(
    libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev sqlite3
    webkit2gtk-driver poppler-utils fonts-wqy-microhei
    dovecot-imapd dnsmasq iproute2 gnome-keyring dbus libsecret-tools argon2 age isync mutt tmux
    zip unzip libarchive-tools python3-cryptography python3-argon2 wamerican time
    libemail-outlook-message-perl libemail-address-perl maildir-utils pst-utils
    python3-vobject python3-icalendar python3-dateutil python3-recurring-ical-events python3-html5lib
    libmailutils9 mailutils-common
    # The test kit's drives (tests/testkit/removable_volume.cpp): made by exfatprogs, dosfstools and
    # ntfs-3g, mounted by FUSE (exfat-fuse, fusefat, ntfs-3g) where the kernel has no driver of its own.
    exfatprogs dosfstools ntfs-3g exfat-fuse fusefat
  )
fi
# The test kit's go-imap server (tests/testkit/go_imap/) is built offline from Debian's Go sources.
if [ "$purpose" = test ]; then packages+=(golang-go golang-github-emersion-go-imap-dev); fi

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

# The test suites' IMAP server of another kind (tests/testkit/imap4d.cpp) is not installed: it
# would want an inetd and take the place of Dovecot's. Its package is kept for the tests to unpack.
if [ "$purpose" = test ] && ! ls /var/cache/korvanta/mailutils-imap4d_*.deb >/dev/null 2>&1; then
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  $SUDO mkdir -p /var/cache/korvanta
  (cd /var/cache/korvanta && $SUDO apt-get download -q mailutils-imap4d)
fi

# Cyrus IMAP and Courier-IMAP for the test kit (tests/testkit/cyrus.cpp, courier.cpp): their server
# packages conflict with Dovecot's ("imap-server"), so only the parts that do not are installed,
# never removing a package, and the servers' .debs are kept for the tests to unpack.
if [ "$purpose" = test ]; then
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  side=(cyrus-common sasl2-bin courier-base courier-authdaemon courier-authlib-userdb)
  missing=()
  for p in "${side[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -q
    plan=$($SUDO apt-get -s install --no-install-recommends "${missing[@]}")
    if grep -q '^Remv' <<<"$plan"; then
      echo "bootstrap: installing ${missing[*]} would remove packages; not installed" >&2
      exit 1
    fi
    $SUDO apt-get install -y -q --no-install-recommends --no-remove "${missing[@]}"
  fi
  $SUDO mkdir -p /var/cache/korvanta
  for deb in cyrus-imapd courier-imap; do
    ls /var/cache/korvanta/"${deb}"_*.deb >/dev/null 2>&1 || (cd /var/cache/korvanta && $SUDO apt-get download -q "$deb")
  done
fi

if [ -f frontend/package-lock.json ]; then
  stamp=frontend/node_modules/.korvanta-lock
  if [ ! -f "$stamp" ] || ! cmp -s frontend/package-lock.json "$stamp"; then
    (cd frontend && npm ci --no-audit --no-fund)
    cp frontend/package-lock.json "$stamp"
  fi
fi
