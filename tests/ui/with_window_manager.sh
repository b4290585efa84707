#!/bin/sh
# Runs a command on the current X display (the one xvfb-run made) under openbox, so the windows
# are framed, placed and pinged by a window manager as on a Linux desktop.
set -u
openbox >/dev/null 2>&1 &
manager=$!
tries=0
while [ "$tries" -lt 100 ] &&
  ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  sleep 0.1
  tries=$((tries + 1))
done
"$@"
status=$?
kill "$manager" 2>/dev/null
wait "$manager" 2>/dev/null
exit "$status"
