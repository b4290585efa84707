#!/bin/sh
# Runs a command on the current X display (the one xvfb-run made) under a window manager, so the
# windows are framed, placed and pinged as on a Linux desktop: openbox, or the one named by
# FENWARA_WINDOW_MANAGER (metacity, xfwm4).
set -u
manager_name="${FENWARA_WINDOW_MANAGER:-openbox}"
settings=""
if [ "$manager_name" = metacity ]; then
  # Metacity draws the buttons its button layout names, of those a window allows; Debian's
  # default names the close box alone, which would hide a minimise or maximise box the window
  # allowed by mistake. Every button it has is named here, in a settings file of this run's own.
  settings="$(mktemp -d)"
  mkdir -p "$settings/glib-2.0/settings"
  printf "[org/gnome/desktop/wm/preferences]\nbutton-layout=':minimize,maximize,close'\n" \
    >"$settings/glib-2.0/settings/keyfile"
  XDG_CONFIG_HOME="$settings" GSETTINGS_BACKEND=keyfile "$manager_name" >/dev/null 2>&1 &
else
  "$manager_name" >/dev/null 2>&1 &
fi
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
if [ -n "$settings" ]; then
  rm -rf "$settings"
fi
exit "$status"
