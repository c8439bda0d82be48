#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need,
# only those that are missing.
set -euo pipefail

packages=(
    cmake g++ ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-pdf-dev
    libgtest-dev libgmock-dev libbenchmark-dev libzip-dev
    clang-format git
    fonts-dejavu-core poppler-utils
)
if [ "${1:-}" = "--gui" ]; then
    packages+=(qt6-translations-l10n)
fi

# Runs an apt-get command; while another installation holds the package
# manager's lock (a new machine's boot-time update, say), waits for it, up to
# APT_ATTESA seconds (default 300), saying so, then tries again.
apt_atteso() {
    local limite=$((SECONDS + ${APT_ATTESA:-300})) detto="" err
    err=$(mktemp)
    while true; do
        if "$@" 2>"$err"; then
            cat "$err" >&2
            rm -f "$err"
            return 0
        fi
        if ! grep -qiE 'could not (get|open) lock|unable to (acquire|lock)|lock-frontend|is held by' "$err" ||
            [ "$SECONDS" -ge "$limite" ]; then
            cat "$err" >&2
            rm -f "$err"
            return 1
        fi
        if [ -z "$detto" ]; then
            echo "Another package installation is running; waiting for it to finish..." >&2
            detto=1
        fi
        sleep 5
    done
}

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    apt_atteso $SUDO apt-get update -qq
    apt_atteso $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
