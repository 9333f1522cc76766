# Sourced by ./play and ./test: installs the Debian packages the build needs that are missing.
# dpkg-dev, desktop-file-utils and appstream build and check the Debian package and its desktop files.
GP_PACKAGES="build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
libcairo2-dev nlohmann-json3-dev libcli11-dev libsqlite3-dev libssl-dev libcurl4-openssl-dev libgtest-dev libgmock-dev
libbenchmark-dev fonts-dejavu-core dpkg-dev desktop-file-utils appstream"
# Only for the fuzz targets (scripts/fuzz.sh, and ./test's short fuzz run): clang and its libFuzzer runtime.
GP_FUZZ_PACKAGES="clang libclang-rt-dev"

# gp_install_missing [fuzz]: the build's packages, and with "fuzz" the fuzz targets' too.
gp_install_missing() {
    local missing="" wanted="$GP_PACKAGES"
    [ "${1:-}" = fuzz ] && wanted="$wanted $GP_FUZZ_PACKAGES"
    for p in $wanted; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $p"
        fi
    done
    [ -z "$missing" ] && return 0
    echo "Installing missing Debian packages:$missing"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo="sudo"
        else
            echo "error: these packages are missing and you are not root (and sudo is not available):$missing" >&2
            return 1
        fi
    fi
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq || return 1
    # shellcheck disable=SC2086
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing || return 1
}

# Parallel build jobs: GP_JOBS, or one per core.
gp_jobs() {
    echo "${GP_JOBS:-$(nproc 2>/dev/null || echo 2)}"
}

# The web build: Debian's emscripten, and what building the wasm libraries from Debian's
# source packages needs (tcl writes SQLite's single source, autotools-dev a current config.sub,
# fontTools cuts the fonts). The browser tests add Debian's Chromium.
GP_WEB_PACKAGES="emscripten nodejs tcl autotools-dev python3-fonttools dpkg-dev brotli"
GP_WEB_TEST_PACKAGES="chromium"

gp_install_web() {
    GP_PACKAGES="$GP_WEB_PACKAGES${1:+ $GP_WEB_TEST_PACKAGES}" gp_install_missing || return 1
    gp_enable_sources
}

# apt-get source needs deb-src lines; adds them for the archive's own suites when none are there.
gp_enable_sources() {
    if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then return 0; fi
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    local codename
    codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
    echo "Enabling Debian source packages (deb-src) for $codename"
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$codename" "$codename" | $sudo tee /etc/apt/sources.list.d/glimmerpop-web-src.sources >/dev/null
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
}
