# Shared by scripts/test and scripts/demo: install what the build needs, then configure and build
# one build tree per configuration.
set -euo pipefail
TOP=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# One compile job per core, but no more than the memory holds (a sanitizer build's compiler takes
# up to about 1 GB): on a machine shared with other builds, too many jobs end in the kernel
# killing compilers.
JOBS=$(nproc 2>/dev/null || echo 4)
mem_jobs=$(awk '/MemAvailable/ {printf "%d", $2 / 1048576}' /proc/meminfo 2>/dev/null || echo 0)
[ "${mem_jobs:-0}" -ge 2 ] || mem_jobs=2
[ "$JOBS" -le "$mem_jobs" ] || JOBS=$mem_jobs

need_packages() {
  local missing=()
  command -v cmake >/dev/null || missing+=(cmake)
  command -v ninja >/dev/null || missing+=(ninja-build)
  command -v g++ >/dev/null || missing+=(g++)
  command -v ccache >/dev/null || missing+=(ccache)
  [ -f /usr/include/sqlite3.h ] || missing+=(libsqlite3-dev)
  [ -d /usr/include/gtest ] || missing+=(libgtest-dev)
  [ -f /usr/include/CLI/CLI.hpp ] || missing+=(libcli11-dev)
  command -v sqlite3 >/dev/null || missing+=(sqlite3)
  if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
}

# build DIR [cmake options...]: everything, the tests included
build_tree() {
  local dir=$1; shift
  cmake -S "$TOP" -B "$TOP/$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$TOP/$dir" -j "$JOBS"
}

# build_command DIR: the tobra command and the library (libtobra, the SQLite extension the
# README's sqlite3 and Python recipes load) only, no test
build_command() {
  local dir=$1
  cmake -S "$TOP" -B "$TOP/$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$TOP/$dir" -j "$JOBS" --target tobra tobra_lib
}
