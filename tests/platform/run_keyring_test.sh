#!/bin/sh
# Runs the Secret Service tests inside a private D-Bus session with an unlocked gnome-keyring,
# all state in a temporary home so the developer's own keyring is never touched.
set -eu
binary="$1"
for tool in dbus-run-session dbus-send gnome-keyring-daemon; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (packages dbus, gnome-keyring)"; exit 1; }
done
tmp=$(mktemp -d "${TMPDIR:-/tmp}/hg-keyring-XXXXXX")
trap 'rm -rf "$tmp"' EXIT INT TERM
mkdir -p "$tmp/data" "$tmp/config" "$tmp/cache" "$tmp/run"
chmod 700 "$tmp/run"
export HOME="$tmp" XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" XDG_CACHE_HOME="$tmp/cache" \
    XDG_RUNTIME_DIR="$tmp/run"
unset DBUS_SESSION_BUS_ADDRESS
export HG_KEYRING_TEST=1
dbus-run-session -- sh -c '
    # In the foreground, so it stays our child and is ended by its id; it would outlive the
    # session bus otherwise. A non-empty password: an empty one leaves no login collection.
    printf %s test-keyring | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null &
    daemon=$!
    # Wait until it owns the service name; an early call would start a second, locked daemon.
    tries=0
    until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true"; do
        tries=$((tries + 1))
        [ "$tries" -lt 100 ] || { echo "the keyring daemon did not come up"; kill "$daemon"; exit 1; }
        sleep 0.05
    done
    status=0
    "$0" --gtest_filter="SecretServiceStore.*" || status=$?
    kill "$daemon" 2>/dev/null || true
    wait "$daemon" 2>/dev/null || true
    exit $status
' "$binary"
