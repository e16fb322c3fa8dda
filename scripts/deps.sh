# Sourced by scripts/run, test, package, cross-test and fuzz: installs the Debian packages
# the build needs, only those that are missing, with sudo when not root.

# Compiler, build tools (Ninja, which the presets name), MPFR (the arithmetic) and test libraries (xmllint reads the Smith
# charts back; scikit-rf is the Touchstone tests' peer, pandas reads the CSV there), then
# Qt 6 Widgets and Charts (the measurement window's plot; Qt Charts' CMake package needs
# Qt OpenGL's, which Debian ships apart) and the fonts and locale that the window and the
# locale tests use.
KOBERLIN_PACKAGES=(
  g++ cmake ninja-build pkgconf libmpfr-dev libgtest-dev libbenchmark-dev libxml2-utils
  python3-scikit-rf python3-pandas
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev libgl-dev libvulkan-dev
  fonts-liberation2 fonts-dejavu-core locales
)

# Building the Debian package (scripts/package): dpkg-buildflags and dpkg-shlibdeps, and
# file, with which CPack tells the binaries apart. Checking it (scripts/test): lintian
# and the desktop entry's and AppStream metadata's validators.
KOBERLIN_PACKAGE_TOOLS=(dpkg-dev file)
KOBERLIN_PACKAGE_CHECKS=(lintian desktop-file-utils appstream)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# The package lists are fetched once per script, however many rounds of packages it adds.
koberlin_apt_updated=0

ensure_packages() {
  local missing=()
  for package in "${KOBERLIN_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" ||
      missing+=("$package")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    if [ "$koberlin_apt_updated" -eq 0 ]; then
      as_root apt-get update
      koberlin_apt_updated=1
    fi
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

# Lets apt install packages of another architecture (arm64) beside the native ones; the
# next ensure_packages then updates the package lists, as its packages are missing.
ensure_architecture() {
  if ! dpkg --print-foreign-architectures | grep -qx "$1"; then
    as_root dpkg --add-architecture "$1"
    koberlin_apt_updated=0
  fi
}

# clang and its sanitizer and libFuzzer runtimes, which Debian packs apart under clang's
# major version (libclang-rt-14-dev for Debian 12's clang 14): the one that matches the
# clang++ the builds use, whichever Debian release that is.
ensure_clang_runtime() {
  ensure_packages clang
  local major
  major=$(clang++ -dumpversion)
  ensure_packages "libclang-rt-${major%%.*}-dev"
}

# A comma-decimal locale, so the tests can prove that numbers never follow LC_NUMERIC.
ensure_comma_locale() {
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    as_root sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen
  fi
}

# configure_preset NAME FOLDER [ARG...]: cmake --preset NAME [ARG...] from the top of the
# tree, FOLDER being the build folder the preset names. A folder that an older tree
# configured for another generator (Unix Makefiles) is configured afresh, which CMake
# otherwise refuses; only its cache is lost.
configure_preset() {
  local preset=$1 folder=$2 fresh=()
  shift 2
  if [ -f "$folder/CMakeCache.txt" ] &&
    ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$folder/CMakeCache.txt"; then
    fresh=(--fresh)
  fi
  (cd "$root" && cmake --preset "$preset" "${fresh[@]}" "$@")
}
