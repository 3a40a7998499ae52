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

# The directory of the newest PostgreSQL server programs (initdb, pg_ctl); empty when none.
postgres_bin() {
  local d
  d=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
  [ -n "$d" ] && [ -x "$d/initdb" ] && echo "$d"
}

# start_test_server: a throw-away PostgreSQL server for the tests: initdb in a temporary
# directory, run by an unprivileged user (the server refuses to run as root), listening on a
# socket of its own only. Sets TOBRA_TEST_PG (and TOBRA_REQUIRE_PG, so that the server's tests
# fail rather than skip) and stops the server when the script exits. A server that does not
# start ends the script with the reason.
start_test_server() {
  local bin user
  bin=$(postgres_bin)
  if [ -z "$bin" ]; then echo "start_test_server: no PostgreSQL server programs" >&2; return 1; fi
  PG_TEST_DIR=$(mktemp -d /tmp/tobra-pg.XXXXXX)
  chmod 755 "$PG_TEST_DIR"
  user=$(id -un)
  if [ "$(id -u)" -eq 0 ]; then
    user=postgres
    id "$user" >/dev/null 2>&1 || useradd --system --no-create-home "$user"
    chown "$user" "$PG_TEST_DIR"
  fi
  as_server_user() { if [ "$(id -u)" -eq 0 ]; then runuser -u "$user" -- "$@"; else "$@"; fi; }
  if ! as_server_user "$bin/initdb" -D "$PG_TEST_DIR/data" -U tobra -A trust -E UTF8 \
       --locale=C.UTF-8 >"$PG_TEST_DIR/initdb.log" 2>&1; then
    echo "start_test_server: initdb failed:" >&2; cat "$PG_TEST_DIR/initdb.log" >&2; return 1
  fi
  if ! as_server_user "$bin/pg_ctl" -D "$PG_TEST_DIR/data" -w -t 60 -l "$PG_TEST_DIR/server.log" \
       -o "-k $PG_TEST_DIR -c listen_addresses= -p 5439 -c max_connections=200 -c fsync=off" \
       start >/dev/null; then
    echo "start_test_server: the server did not start:" >&2; cat "$PG_TEST_DIR/server.log" >&2
    return 1
  fi
  PG_TEST_BIN=$bin
  PG_TEST_USER=$user
  trap stop_test_server EXIT
  export TOBRA_TEST_PG="postgresql:///postgres?host=$PG_TEST_DIR&port=5439&user=tobra"
  export TOBRA_REQUIRE_PG=1
}

stop_test_server() {
  [ -n "${PG_TEST_DIR:-}" ] || return 0
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u "$PG_TEST_USER" -- "$PG_TEST_BIN/pg_ctl" -D "$PG_TEST_DIR/data" -m immediate stop >/dev/null 2>&1 || true
  else
    "$PG_TEST_BIN/pg_ctl" -D "$PG_TEST_DIR/data" -m immediate stop >/dev/null 2>&1 || true
  fi
  rm -rf "$PG_TEST_DIR"
  PG_TEST_DIR=
}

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
  [ -f /usr/include/postgresql/libpq-fe.h ] || missing+=(libpq-dev)
  [ -n "$(postgres_bin)" ] || missing+=(postgresql)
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
