#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Idempotent: only missing packages are installed.
set -euo pipefail

PACKAGES=(
  g++ cmake make pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql
  qt6-charts-dev libqt6opengl6-dev libxkbcommon-dev libgl-dev libsqlite3-dev
  postgresql postgresql-contrib libpq-dev
  libquazip1-qt6-dev zlib1g-dev libpugixml-dev
  libsodium-dev qtkeychain-qt6-dev
  fontconfig
  unixodbc-dev odbc-postgresql libqt6sql6-odbc tdsodbc
  libbenchmark-dev libxlsxwriter-dev libfreexl-dev
  libreoffice-calc-nogui libreoffice-writer-nogui
  qt6-translations-l10n
  ccache
  locales
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

# Another install (another clone's script, the system's own updates) may hold
# the package manager's locks: wait for it, up to half an hour, rather than
# fail. apt waits for dpkg's lock itself; the package lists' lock it does not
# wait for, so the update is tried again while that is what stops it.
LOCK_WAIT=1800
apt_get() { $SUDO env LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=$LOCK_WAIT "$@"; }

update_lists()
{
  local start=$SECONDS out
  until out="$(apt_get update -qq 2>&1)"; do
    if ! grep -q "Could not get lock" <<<"$out" || [ $((SECONDS - start)) -ge $LOCK_WAIT ]; then
      echo "$out" >&2
      return 1
    fi
    echo "Waiting for another install to release the package lists..." >&2
    sleep 10
  done
}

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  update_lists
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The program refuses to start unless the Spanish (euro) locale exists.
if ! locale -a 2>/dev/null | grep -qi '^es_ES\.utf-\?8$'; then
  $SUDO sed -i 's/^# *\(es_ES.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^es_ES.UTF-8 UTF-8' /etc/locale.gen || echo 'es_ES.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
