#!/bin/sh
# Runs the Secret Service tests inside a private D-Bus session with an unlocked gnome-keyring,
# all state in a temporary home so the developer's own keyring is never touched.
set -eu
binary="$1"
for tool in dbus-run-session gnome-keyring-daemon; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (packages dbus, gnome-keyring)"; exit 1; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/data" "$tmp/config" "$tmp/cache" "$tmp/run"
chmod 700 "$tmp/run"
export HOME="$tmp" XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" XDG_CACHE_HOME="$tmp/cache" \
    XDG_RUNTIME_DIR="$tmp/run"
unset DBUS_SESSION_BUS_ADDRESS
export HG_KEYRING_TEST=1
exec dbus-run-session -- sh -c '
    # A non-empty password: an empty one leaves no login collection to store into.
    printf %s test-keyring | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    exec "$0" --gtest_filter="SecretServiceStore.*"
' "$binary"
