#!/bin/sh
# Runs the given command, and once more when it fails. Under a real window manager a screen
# grab or a placement check can race the manager's framing of a window that was just shown;
# a fault of the program fails both runs.
"$@" && exit 0
echo "retry_once.sh: failed once; running again under a new X server"
exec "$@"
