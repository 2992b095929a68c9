#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and test Arbelon, then the
# pinned npm packages. Safe to rerun: apt is skipped when nothing is missing and
# npm ci when node_modules already matches package-lock.json.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Debian packages. Each entry is "package" or "package:command"; with a command,
# the package counts as present when the command is on PATH (Node.js and Java may
# come from elsewhere, e.g. NodeSource's nodejs already carries npm).
wanted=(
    cmake ninja-build g++ git ca-certificates
    qt6-base-dev                      # QtCore/QtGui/QtWidgets/QtTest
    qt6-webengine-dev                 # the design window's page dock (QtWebEngineWidgets)
    libgtest-dev libgmock-dev         # unit tests
    libbenchmark-dev                  # bench/
    libpugixml-dev libxml2-dev        # reference parsers the site-structure benchmarks compare against
    hugo                              # the static-site generator bench_process weighs whole sites against
    fonts-liberation                  # metric-compatible "Arial" for text measurement
    fonts-font-awesome                # the "FontAwesome" face the preview draws icons with
    clang-14 libclang-rt-14-dev       # sanitizer and libFuzzer stages
    clang-format
    poppler-utils:pdftoppm            # the user guide's pages as pictures, to look at
    chromium:chromium                 # browser tests (driven by playwright-core, no download)
    firefox-esr:firefox-esr           # ... and the keyboard tests' second engine (puppeteer-core)
    default-jre-headless:java         # Nu Html Checker (vnu.jar)
    nodejs:node npm:npm
    xvfb:xvfb-run xdotool             # the design window driven on a virtual X display
    dbus-daemon:dbus-run-session      # ... with its accessibility bus, read with gdbus
    libglib2.0-bin:gdbus
    imagemagick:import                # its screenshots
    python3-pyatspi gir1.2-atspi-2.0  # ... and the bar's buttons read as a screen reader reads them
    # the package test (tests/install): cpack's dependency list, checks of the
    # package, the desktop entry, the file type, the manual page and completion
    dpkg-dev file lintian desktop-file-utils shared-mime-info man-db bsdextrautils
    bash-completion
)

missing=()
for entry in "${wanted[@]}"; do
    pkg="${entry%%:*}"
    cmd=""
    [[ "$entry" == *:* ]] && cmd="${entry#*:}"
    if [[ -n "$cmd" ]] && command -v "$cmd" >/dev/null 2>&1; then
        continue
    fi
    if dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        continue
    fi
    missing+=("$pkg")
done

if ((${#missing[@]})); then
    sudo=()
    if [[ "$(id -u)" -ne 0 ]]; then
        sudo=(sudo)
    fi
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" apt-get install -y -q "${missing[@]}" </dev/null
else
    echo "setup: Debian packages present"
fi

# playwright-core needs Node.js 20 or later; Debian 12's own nodejs is 18.
node_major="$(node -p 'process.versions.node.split(".")[0]')"
if ((node_major < 20)); then
    echo "setup: warning: Node.js $(node --version) found; the browser tests need 20 or later" >&2
fi

# npm packages: exact versions from package-lock.json. --ignore-scripts keeps
# vnu-jar's postinstall from trying to download a Java runtime; the jar itself is
# part of the package.
cd "$repo"
stamp="node_modules/.arbelon-lock.sha256"
want="$(sha256sum package-lock.json | cut -d' ' -f1)"
if [[ -f "$stamp" && "$(cat "$stamp")" == "$want" && -f node_modules/vnu-jar/build/dist/vnu.jar ]]; then
    echo "setup: node_modules up to date"
else
    npm ci --ignore-scripts --no-audit --no-fund </dev/null
    echo "$want" >"$stamp"
fi
