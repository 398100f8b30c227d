#!/usr/bin/env bash
# Windows the main window owns leave its information bar in sight, so a
# refused Save can be read with the form open; help asked for from the form
# sits in front of it and beside its buttons, is not kept above everything,
# and the file dialog the form opens afterwards goes over it.
source "$(dirname "$0")/lib.sh"
start_desktop
start_program

# Client rectangle of a window on the screen: LEFT TOP WIDTH HEIGHT.
client_rect() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}
# Frame rectangle (the window manager's decoration included): LEFT TOP RIGHT BOTTOM, inclusive.
frame_rect() {
    local x y w h l r t b
    read -r x y w h <<<"$(client_rect "$1")"
    read -r l r t b <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
    echo $((x - l)) $((y - t)) $((x + w + r - 1)) $((y + h + b - 1))
}
# The main window's information bar: TOP BOTTOM on the screen (the bar is
# 25 pixels high, 26 above the bottom of the client area).
read -r MX MY MW MH <<<"$(client_rect "$MAIN_WIN")"
BAR_TOP=$((MY + MH - 51))
BAR_BOTTOM=$((MY + MH - 26))
clear_of_bar() {
    local l t r b
    read -r l t r b <<<"$(frame_rect "$1")"
    [ "$b" -lt "$BAR_TOP" ] || [ "$t" -gt "$BAR_BOTTOM" ] || [ "$r" -lt "$MX" ] || [ "$l" -ge "$((MX + MW))" ]
}

key_to "$MAIN_WIN" ctrl+a
FORM_WIN="$(wait_window 'Add new SkilletBinder entry')"
wait_idle
clear_of_bar "$FORM_WIN" || fail "the form covers the information bar: form $(frame_rect "$FORM_WIN"), bar $BAR_TOP-$BAR_BOTTOM"

# A refused Save, read on the bar with the form where it opened.
mark=$(trace_lines)
click_in "$FORM_WIN" 30 625
wait_trace_after "$mark" "Not allowed to save a recipe without a title!!"
wait_idle
import -window root -crop "690x18+$((MX + 140))+$((BAR_TOP + 1))" "$WORK/infobar.png"
dark=$(convert "$WORK/infobar.png" -colorspace Gray -threshold 35% -format "%[fx:1-mean]" info:)
awk -v d="$dark" 'BEGIN { exit !(d > 0.02) }' || fail "the refusal is not readable on the bar (dark share $dark)"

# The form's Help button.
click_in "$FORM_WIN" 302 627
HELP_WIN="$(wait_window 'Showing SkilletBinder help for: RecipeData')"
wait_idle
xprop -id "$HELP_WIN" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$FORM_WIN")" \
    || fail "help is not kept in front of the form: $(xprop -id "$HELP_WIN" WM_TRANSIENT_FOR)"
if xprop -id "$HELP_WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; then fail "help is kept above every window"; fi
wait_for stacked_above "$HELP_WIN" "$FORM_WIN"
clear_of_bar "$HELP_WIN" || fail "help covers the information bar"
# Clear of the form's buttons (Save to Delete, the first 275 pixels of its bottom row).
read -r FX FY FW FH <<<"$(client_rect "$FORM_WIN")"
read -r hl ht hr hb <<<"$(frame_rect "$HELP_WIN")"
[ "$hl" -gt $((FX + 275)) ] || [ "$ht" -gt $((FY + 670)) ] || [ "$hb" -lt $((FY + 600)) ] \
    || fail "help covers the form's buttons: help $hl $ht $hr $hb, form at $FX $FY"

# The form's Picture button: its file dialog goes over help.
click_in "$FORM_WIN" 137 627
DIALOG_WIN="$(wait_window 'Select picture to attach')"
wait_for stacked_above "$DIALOG_WIN" "$HELP_WIN"
key_to "$DIALOG_WIN" Escape
wait_window_gone 'Select picture to attach'
wait_idle
key_to "$HELP_WIN" Escape
wait_window_gone 'Showing SkilletBinder help'
key_to "$FORM_WIN" Escape
wait_window_gone 'Add new SkilletBinder entry'
wait_idle

# The transfer window shows its results on the bar too.
key_to "$MAIN_WIN" ctrl+r
TRANSFER_WIN="$(wait_window 'Transfer recipes from other databases')"
wait_idle
clear_of_bar "$TRANSFER_WIN" || fail "the transfer window covers the information bar: $(frame_rect "$TRANSFER_WIN")"
key_to "$TRANSFER_WIN" Escape
wait_window_gone 'Transfer recipes from other databases'
wait_idle

key_to "$MAIN_WIN" alt+x
wait_exit
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS"
echo "ok"
