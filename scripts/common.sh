# Shared by scripts/test and scripts/run: packages, configure, build.
# shellcheck shell=bash

# g++ brings the sanitizer runtimes of scripts/test --sanitize (libasan,
# libubsan and liblsan come with its libgcc-*-dev).
# fonts-urw-base35 brings families two foundries make ("C059 [urw]"), as common
# printing packages do: the pane must list such a family once. python3 reads
# the pane's property lists in a test with a reader other than our own.
BRIVEL_PACKAGES=(
  cmake ninja-build g++ pkg-config ccache mold
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  qt6-multimedia-dev libqt6svg6 libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libespeak-ng-dev espeak-ng-data libicu-dev qt6-pdf-dev libxkbcommon-dev
  dbus dbus-bin pkexec fonts-dejavu-core fonts-urw-base35
  python3
)

# The fuzz build (scripts/test --fuzz) needs clang and its runtimes
# (libFuzzer, AddressSanitizer).
BRIVEL_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)

brivel_missing_packages() {
  local missing=()
  for p in "${BRIVEL_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

brivel_install_packages() {
  local missing
  missing=$(brivel_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "These packages are missing; install them as root and run again:" >&2
    echo "  apt-get install $missing" >&2
    exit 1
  fi
  echo "Installing: $missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q >/dev/null
  # shellcheck disable=SC2086
  apt-get install -y -q --no-install-recommends $missing >/dev/null
}

brivel_build() {
  local build_dir=${BUILD_DIR:-build}
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
  if [ ! -f "$build_dir/build.ninja" ]; then
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Debug}" \
      -DBRIVEL_DEBUG_INFO="${DEBUG_INFO:-lines}" "$@"
  elif [ $# -gt 0 ]; then
    # Options asked for (the sanitizers) hold in a folder configured before.
    cmake -S . -B "$build_dir" "$@" >/dev/null
  fi
  cmake --build "$build_dir" -j "${BUILD_JOBS:-$(nproc)}"
}

# The sanitizers' runtime options, whatever the environment held: stop at the
# first error with a stack, and report leaks but those of the system
# libraries named in scripts/lsan-suppressions.txt. Test discovery runs the
# test executables at test time, so these reach it too.
brivel_sanitizer_options() {
  export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:report_error_type=1"
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
}
