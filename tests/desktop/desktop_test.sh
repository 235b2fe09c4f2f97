#!/usr/bin/env bash
# One desktop test: the real salvora executable on an X server of its own with a window manager,
# driven by key events as a person types them. Every wait is bounded; the test fails at the first
# step that does not happen.
# Needs Xvfb, openbox, xdotool and xprop (x11-utils), which scripts/setup.sh installs.
# Usage: desktop_test.sh SALVORA DESKTOP_HOME CASE
set -euo pipefail

salvora=$1
desktop_home=$2
case_name=$3

# The real display, whatever the test run sets for the off-screen tests.
export QT_QPA_PLATFORM=xcb SALVORA_PASSWORDHASHCOST=min
# Logins need one of the accepted English language settings; only Salvora is given it.
language=en_MY.UTF-8
work=$(mktemp -d "${TMPDIR:-/tmp}/salvora-desktop.XXXXXX")
app_folder=$work/app
app_pid=
server_pids=()

# A test that failed leaves Salvora where it stopped (a message box open, perhaps): it and the servers
# are killed outright.
finish() {
    if [ -n "$app_pid" ]; then kill -KILL "$app_pid" 2>/dev/null || true; fi
    for pid in "${server_pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "FAIL ($case_name): $*" >&2
    # What Salvora printed tells why a window did not come.
    if [ -s "$work/salvora.log" ]; then sed 's/^/salvora: /' "$work/salvora.log" >&2; fi
    exit 1
}

# An X server on a display number it picks itself (tests running side by side never share one), and
# openbox on it.
start_desktop() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    server_pids+=($!)
    local waited=0
    until [ -s "$work/display" ]; do
        sleep 0.1
        waited=$((waited + 1))
        [ $waited -lt 100 ] || fail "the X server did not start"
    done
    export DISPLAY=":$(head -n1 "$work/display")"
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    server_pids+=($!)
    wait_window_manager
}

# A window mapped while openbox is still starting may never be managed nor shown: Salvora starts once
# openbox has announced itself on the root window.
wait_window_manager() {
    local waited=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        sleep 0.05
        waited=$((waited + 1))
        [ $waited -lt 400 ] || fail "the window manager did not start"
    done
}

# Starts Salvora on the prepared folder and waits for its login window.
start_salvora() {
    LC_ALL=$language "$salvora" --home "$app_folder" >"$work/salvora.log" 2>&1 &
    app_pid=$!
    main_window=$(wait_window '^Salvora$')
    wait_screen frmLogin
    activate "$main_window"
}

# The id of the first visible window whose title matches, once it is there. The bound is generous:
# a loaded machine running the whole suite side by side can be slow to start the program.
wait_window() {
    timeout 60 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1 || fail "no window named $1"
}

# Waits until the main window shows the screen named (its window role is the screen's form name).
wait_screen() {
    local waited=0
    until [ "$(xprop -id "$main_window" WM_WINDOW_ROLE 2>/dev/null)" = "WM_WINDOW_ROLE(STRING) = \"$1\"" ]; do
        sleep 0.05
        waited=$((waited + 1))
        [ $waited -lt 400 ] || fail "screen $1 not shown"
    done
}

# Waits until the window (by id) is no longer shown; another one of the same title may open at once.
wait_gone() {
    local waited=0
    while xdotool search --onlyvisible --name "$2" 2>/dev/null | grep -qx "$1"; do
        sleep 0.05
        waited=$((waited + 1))
        [ $waited -lt 400 ] || fail "the window $2 did not close"
    done
}

# Gives the window the keyboard focus through the window manager.
activate() {
    local tries=0
    until xdotool windowactivate --sync "$1" >/dev/null 2>&1; do
        sleep 0.1
        tries=$((tries + 1))
        [ $tries -lt 100 ] || fail "window $1 could not be activated"
    done
}

keys() { xdotool key --clearmodifiers --delay 40 "$@"; }
typed() { xdotool type --clearmodifiers --delay 40 "$1"; }

# Answers the message box that opens now with the key given (Return for its default button).
answer_box() {
    local box
    box=$(wait_window '^Salvora System$')
    activate "$box"
    keys "$1"
    wait_gone "$box" '^Salvora System$'
}

# Waits (bounded) until the process PID has ended; its exit status is left in exit_status.
wait_ended() {
    local waited=0
    while kill -0 "$1" 2>/dev/null; do
        sleep 0.1
        waited=$((waited + 1))
        [ $waited -lt 150 ] || fail "$2 is still running"
    done
    exit_status=0
    wait "$1" || exit_status=$?
}

wait_exit() {
    wait_ended "$app_pid" Salvora
    [ $exit_status -eq 0 ] || fail "Salvora ended with status $exit_status"
    app_pid=
}

# A menu entry: its heading's accelerator opens it.
open_menu_entry() {
    keys "$1"
    wait_screen "$2"
}

# An accelerator presses its button once the button's press animation (100 ms) is over; nothing
# outside the window shows when that is.
accelerator() {
    keys "$1"
    sleep 0.3
}

# No message box opens within a second.
no_box_opens() {
    if timeout 1 xdotool search --sync --onlyvisible --name '^Salvora System$' >/dev/null 2>&1; then
        fail "a message box opened"
    fi
}

# The password, Tab to the terms box, Space to tick it, and Enter for the screen's default button.
login() {
    typed Pass12
    keys Tab space Return
    wait_screen frmMainMenu
}

# Exit on the main menu (its accelerator), confirmed with the default answer.
exit_from_main_menu() {
    keys alt+e
    answer_box Return
    wait_exit
    [ -f "$app_folder/SecureDB5.exe" ] || fail "the database is not back under its protected name"
}

# The batch listing of the month, one line per employee.
listing() {
    LC_ALL=$language SALVORA_PASSWORD=Pass12 "$salvora" --home "$app_folder" list --csv
}

case_login_enter() {
    "$desktop_home" "$app_folder"
    start_salvora
    login
    exit_from_main_menu
}

# Esc on the utilities menu goes back to the main menu, where Exit (Alt+E) is: on any other screen
# Alt+E finds no Exit and no question opens.
case_escape_leaves() {
    "$desktop_home" "$app_folder"
    start_salvora
    login
    open_menu_entry alt+u frmUtilMenu
    keys Escape
    wait_screen frmMainMenu
    exit_from_main_menu
}

# A day April does not have is refused with the invalid-date message, and the field keeps the focus:
# the date typed next (tomorrow) is taken without a word, and Esc leaves the screen.
case_invalid_crediting_date() {
    "$desktop_home" "$app_folder"
    start_salvora
    login
    open_menu_entry alt+u frmUtilMenu
    open_menu_entry alt+c frmEncrypt
    keys ctrl+a
    typed 31042027
    keys Tab
    answer_box Return
    keys ctrl+a
    typed "$(date -d tomorrow +%d%m%Y)"
    keys Tab
    no_box_opens
    keys Escape
    wait_screen frmUtilMenu
    keys Escape
    wait_screen frmMainMenu
    exit_from_main_menu
}

# Opens a folder in the folder list that has the focus, one name after the other from the root.
open_folder() {
    local name
    IFS=/ read -ra names <<<"${1#/}"
    for name in "${names[@]}"; do
        typed "$name"
        keys Return
    done
}

# Tab and type in every kind of amount box of the payment panel (EPF, SOCSO, income tax, and a loan
# typed over its saved amount): the month stores exactly what was typed.
case_amounts_as_typed() {
    "$desktop_home" "$app_folder" employee
    start_salvora
    login
    open_menu_entry alt+d frmDataMgmt
    # From "Add Record" along the reading order to the list, where Enter opens the employee.
    keys Tab Tab Tab Tab Tab Tab Tab Return
    accelerator alt+e
    payment 15165313 308 400
    keys shift+Tab
    typed S
    payment 810101145515 12 3
    keys shift+Tab
    typed I
    payment 12345678010 99.5 0
    keys shift+Tab
    typed L
    payment 80340100006988 1500
    # The saved loan, chosen in the list (the fourth line) and typed over.
    keys shift+Tab shift+Tab shift+Tab Down Down Down Return
    payment "" 250
    keys Escape Escape Escape
    wait_screen frmMainMenu
    exit_from_main_menu
    local total
    total=$(listing | grep '^Total,')
    [ "$total" = "Total,1,,2500.00,708.00,15.00,0.00,99.50,250.00" ] || fail "stored: $total"
}

# One payment row: the number (kept when empty), Tab past the help button into the amounts, each
# typed over what the box holds, then Tab to "Save Record", Enter, and OK on the saved message.
payment() {
    if [ -n "$1" ]; then typed "$1"; fi
    keys Tab Tab
    typed "$2"
    if [ $# -ge 3 ]; then
        keys Tab
        typed "$3"
    fi
    keys Tab Return
    answer_box Return
    activate "$main_window"
}

# A crediting run of the salary, its reports open in their window while the copy question is
# answered, then Exit on the main menu ends the process although the reports are still open.
case_exit_after_crediting() {
    "$desktop_home" "$app_folder" employee
    mkdir -p "$work/usb"
    start_salvora
    login
    open_menu_entry alt+u frmUtilMenu
    open_menu_entry alt+c frmEncrypt
    # From the crediting date past the two category boxes that can be ticked and the drive list.
    keys Tab Tab Tab Tab
    open_folder "$work/usb"
    keys alt+p
    wait_window '^Crediting Reports$' >/dev/null
    answer_box Return
    answer_box Return
    ls "$work/usb"/AB12_V42_*.DAT >/dev/null 2>&1 || fail "no crediting file in the target folder"
    wait_screen frmUtilMenu
    activate "$main_window"
    keys Escape
    wait_screen frmMainMenu
    exit_from_main_menu
}

# A second Salvora on the same folder while the first runs: a message box says so, and once it is
# answered the second ends with status 1 and the first carries on to its login and exit.
case_second_instance_refused() {
    "$desktop_home" "$app_folder"
    start_salvora
    LC_ALL=$language "$salvora" --home "$app_folder" >"$work/second.log" 2>&1 &
    local second=$!
    answer_box Return
    wait_ended "$second" "the second Salvora"
    [ $exit_status -eq 1 ] || fail "the second Salvora ended with status $exit_status"
    activate "$main_window"
    login
    exit_from_main_menu
}

run_case() {
    declare -F "case_$case_name" >/dev/null || fail "no such case"
    start_desktop
    "case_$case_name"
    echo "PASS ($case_name)"
}

run_case
