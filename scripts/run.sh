#!/bin/sh
# Runs the server in var/, seeding it from data/ the first time. A reboot
# (exit status 0 with var/REBOOT left behind by the server) starts it again.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
[ -d "$root/var" ] || cp -r "$root/data" "$root/var"
cd "$root/var"
while :; do
	rm -f REBOOT
	status=0
	"$root/build/release/verdane" "$@" || status=$?
	[ "$status" -eq 0 ] && [ -f REBOOT ] || exit "$status"
done
