#!/usr/bin/env bash
# The end of the session (SIGTERM, SIGHUP) keeps the options as Exit does.
source "$(dirname "$0")/lib.sh"
start_desktop
for signal in TERM HUP; do
    start_program
    activate "$MAIN_WIN" || fail "the main window could not be activated"
    click_in "$MAIN_WIN" 775 641
    xdotool key End shift+Home
    xdotool type --delay 20 "soup $signal"
    wait_idle
    kill -s "$signal" "$APP_PID"
    wait_exit
    [ "$APP_STATUS" -eq 0 ] || fail "SIG$signal: exit status $APP_STATUS"
    kept="$(sql 'SELECT LastFindText FROM Settings')"
    [ "$kept" = "soup $signal" ] || fail "SIG$signal: quick-search text not kept: '$kept'"
done
echo "ok"
