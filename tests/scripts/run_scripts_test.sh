#!/usr/bin/env bash
# The test command's own machinery, on stand-in steps: how many jobs it picks for a machine, and
# that a failing step ends the whole command with its name and leaves nothing running.
# run_scripts_test.sh SCRIPTS_DIR
set -uo pipefail
scripts=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
check() {  # what, expected, got
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: expected '$2', got '$3'"
    failures=$((failures + 1))
  else
    echo "ok: $1"
  fi
}

# --- jobs: the cores, one per 1.5 GB of available memory, JOBS over both ---
meminfo() { printf 'MemTotal: %s kB\nMemFree: 1000 kB\nMemAvailable: %s kB\n' "$1" "$2" >"$scratch/meminfo"; }
gb=1048576
while read -r what total available cores expected; do
  meminfo $((total * gb)) $((available * gb))
  check "jobs: $what" "$expected" "$(env -u JOBS "$scripts/jobs" "$scratch/meminfo" "$cores")"
done <<'EOF'
15-cores-23GB-19GB-free 23 19 15 12
15-cores-1GB-a-core-13GB-free 15 13 15 8
4-cores-1GB-free 1 1 4 1
8-cores-plenty 64 60 8 8
EOF
check "jobs: JOBS wins" 2 "$(JOBS=2 "$scripts/jobs" "$scratch/meminfo" 15)"
JOBS=0 "$scripts/jobs" >/dev/null 2>&1
check "jobs: JOBS=0 is refused" 2 "$?"
JOBS=many "$scripts/jobs" >/dev/null 2>&1
check "jobs: JOBS=many is refused" 2 "$?"

# --- a failing step ends the command and everything it started ---
# A copy of the command in a tree of stand-ins: scripts/setup, cmake, ctest and node.
sandbox() {
  local root=$scratch/$1
  mkdir -p "$root/scripts" "$root/bin"
  cp "$scripts/test" "$scripts/jobs" "$root/scripts/"
  # setup: plain set-up passes; the web set-up does what WEB does (sleep: runs on; fail: fails).
  cat >"$root/scripts/setup" <<'EOF'
#!/usr/bin/env bash
[ "${1:-}" = "--web" ] || exit 0
echo $$ >"$PIDS/web"
# A failing step fails only once the other has started, so the check below sees it stopped.
if [ "$WEB" = fail ]; then
  for _ in $(seq 200); do [ -e "$PIDS/build" ] && break; sleep 0.05; done
  echo "setup: emscripten is missing"
  exit 4
fi
exec sleep 120
EOF
  cat >"$root/bin/cmake" <<'EOF'
#!/usr/bin/env bash
case "$*" in
  *--build*asan*)
    echo $$ >"$PIDS/build"
    if [ "$BUILD" = fail ]; then
      for _ in $(seq 200); do [ -e "$PIDS/web" ] && break; sleep 0.05; done
      echo "cc1plus: out of memory" >&2
      exit 3
    fi
    exec sleep 120 ;;
esac
exit 0
EOF
  printf '#!/usr/bin/env bash\nexit 0\n' >"$root/bin/ctest"
  cp "$root/bin/ctest" "$root/bin/node"
  chmod +x "$root/scripts/"* "$root/bin/"*
  mkdir -p "$root/pids"
  echo "$root"
}
# Waits (a bound, not a timing check) until the process is gone; its pid file must exist.
gone() {
  local pid
  pid=$(cat "$1" 2>/dev/null) || return 1
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.05
  done
  kill "$pid" 2>/dev/null
  return 1
}
while IFS='|' read -r what web build message other; do
  root=$(sandbox "$what")
  out=$(PATH="$root/bin:$PATH" PIDS="$root/pids" WEB=$web BUILD=$build JOBS=2 timeout 60 "$root/scripts/test" 2>&1)
  rc=$?
  check "$what: the command fails" 1 "$rc"
  case "$out" in
    *"$message"*) check "$what: names the step" yes yes ;;
    *) check "$what: names the step" "$message" "$out" ;;
  esac
  gone "$root/pids/$other" && left=no || left=yes
  check "$what: the other step is not left running" no "$left"
done <<'EOF'
build-fails|sleep|fail|test: the sanitizer build (exit 3) failed|web
web-setup-fails|fail|sleep|test: scripts/setup --web (exit 4) failed|build
EOF
exit $((failures > 0))
