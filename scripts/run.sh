#!/bin/sh
# Runs the server in var/, seeding it from data/ the first time. The server
# leaves a "Shutdown by ..." line in SHUTDOWN.TXT when it is shut down; any
# other clean stop is a reboot, and the server is started again. A failed
# start (or a crash) ends the loop with its exit status.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
[ -d "$root/var" ] || cp -r "$root/data" "$root/var"
cd "$root/var"
shutdowns() { grep -c '^Shutdown by' SHUTDOWN.TXT 2>/dev/null || true; }
while :; do
	before=$(shutdowns)
	status=0
	"$root/build/release/verdane" "$@" || status=$?
	[ "$status" -eq 0 ] || exit "$status"
	[ "$(shutdowns)" = "$before" ] || exit 0
done
