#!/bin/sh
# Runs a command on the current X display (the one xvfb-run made) under a window manager, so the
# windows are framed, placed and pinged as on a Linux desktop: openbox, or the one named by
# FENWARA_WINDOW_MANAGER (metacity, xfwm4).
set -u
"${FENWARA_WINDOW_MANAGER:-openbox}" >/dev/null 2>&1 &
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
