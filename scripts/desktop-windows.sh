#!/usr/bin/env bash
# The Windows desktop application as a person gets it, under Wine on an X server of its own (Xvfb) with
# a window manager (openbox): the installer build-windows/Salvora-Setup-<version>.exe installs silently
# (/S) into a fresh Wine prefix; the installed program starts on its own folder, prepared with a
# database; its login window is found by its title and shot (build-windows/desktop/login.png, checked
# not blank); a keyboard login, Data Management opened and left, Exit confirmed; the process is gone and
# the database back under its protected name. Then the installer runs again over it (an upgrade keeps
# the database), and the silent uninstall removes the programs but keeps the database.
# Called by scripts/test-windows.sh after its build; every failure names the step that failed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-windows
work=$out/desktop
setup=$(ls "$out"/Salvora-Setup-*.exe 2>/dev/null | head -n1)
desktop_home=$out/tests/desktop_home.exe
server_pids=()
app_pid=

fail() {
    echo "desktop run: FAILED: $*" >&2
    if [ -s "$work/salvora.log" ]; then sed 's/^/salvora: /' "$work/salvora.log" >&2; fi
    exit 1
}

finish() {
    if [ -n "$app_pid" ]; then kill -KILL "$app_pid" 2>/dev/null || true; fi
    WINEPREFIX=$work/wine wineserver -k 2>/dev/null || true
    for pid in "${server_pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap finish EXIT

[ -n "$setup" ] || fail "no installer in build-windows (the target installer builds it)"
[ -f "$desktop_home" ] || fail "build-windows/tests/desktop_home.exe is missing"
for program in Xvfb openbox xdotool xprop xwd convert compare; do
    command -v "$program" >/dev/null || fail "$program is missing (scripts/setup.sh windows installs it)"
done

rm -rf "$work"
mkdir -p "$work/home"
# A fresh prefix, and a home of its own: Wine links the prefix's desktop and menus into the home, and
# the installer's shortcuts must not land in the user's.
export WINEPREFIX=$work/wine HOME=$work/home WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Logins need one of the accepted English regional settings; Wine takes the user's locale from here.
export LC_ALL=en_MY.UTF-8

# --- An X server on a display number it picks itself, and openbox on it --------------------------------
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server_pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "the X server did not start"
export DISPLAY=":$(head -n1 "$work/display")"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
server_pids+=($!)
for _ in $(seq 400); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || fail "the window manager did not start"

# --- Install ---------------------------------------------------------------------------------------------
wineboot -u >"$work/wineboot.log" 2>&1 || fail "the Wine prefix could not be made (wineboot)"
wine "$setup" /S >"$work/setup.log" 2>&1 || fail "the silent install ended with status $?"
user=$(wine cmd /c echo %USERNAME% 2>/dev/null | tr -d '\r')
installed=$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/Salvora
for file in salvora.exe salvora-cli.exe "Uninstall Salvora.exe"; do
    [ -f "$installed/$file" ] || fail "the installer did not put $file into %LOCALAPPDATA%\\Programs\\Salvora"
done
[ -f "$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Salvora.lnk" ] ||
    fail "no Start-menu shortcut"
[ -f "$WINEPREFIX/drive_c/users/$user/Desktop/Salvora.lnk" ] || fail "no desktop shortcut"
wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Salvora' /v UninstallString \
    >/dev/null 2>&1 || fail "no entry in the installed-programs list"
echo "desktop run: installed silently into %LOCALAPPDATA%\\Programs\\Salvora"

# The installed folder is the application folder: the delivered database of company AB12, login
# password "Pass12".
wine "$desktop_home" "$(winepath -w "$installed")" >"$work/desktop_home.log" 2>&1 ||
    fail "the application folder could not be prepared: $(cat "$work/desktop_home.log")"

# --- Start, log in, Data Management, exit ----------------------------------------------------------------
wine "$installed/salvora.exe" >"$work/salvora.log" 2>&1 &
app_pid=$!

# The id of the first visible window whose title matches, once it is there.
wait_window() {
    timeout 90 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1
}

activate() {
    for _ in $(seq 100); do
        xdotool windowactivate --sync "$1" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "window $1 could not be activated"
}

keys() { xdotool key --clearmodifiers --delay 60 "$@"; }

# A shot of the window; the Wine window is drawn a moment after it is mapped.
shoot() {
    sleep 1
    xwd -silent -id "$1" | convert xwd:- "$work/$2.png" || fail "no screenshot of $2"
}

# A blank shot has one colour only.
not_blank() {
    local deviation
    deviation=$(convert "$work/$1.png" -colorspace Gray -format '%[fx:standard_deviation]' info:)
    awk -v d="$deviation" 'BEGIN { exit !(d > 0.01) }' || fail "the screenshot $1.png is blank"
}

differs() {
    local pixels
    pixels=$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true)
    [ "${pixels%% *}" != 0 ] || fail "$2 looks the same as $1: the screen did not change"
}

login_window=$(wait_window '^Salvora$') || true
[ -n "$login_window" ] || fail "no login window titled Salvora within 90 s"
activate "$login_window"
shoot "$login_window" login
not_blank login
echo "desktop run: login window found by its title, screenshot login.png"

xdotool type --clearmodifiers --delay 60 Pass12
keys Tab space Return
main_window=$(wait_window '^Salvora - AB12 ') || true
[ -n "$main_window" ] || fail "the keyboard login did not reach the main menu (no window titled Salvora - AB12 ...)"
activate "$main_window"
shoot "$main_window" main-menu
not_blank main-menu

keys alt+d
shoot "$main_window" data-management
not_blank data-management
differs main-menu data-management
keys Escape
shoot "$main_window" main-menu-again
differs data-management main-menu-again
echo "desktop run: logged in by keyboard, opened and left Data Management"

keys alt+e
box=$(wait_window '^Salvora System$') || true
[ -n "$box" ] || fail "Exit (Alt+E) on the main menu asked no question"
activate "$box"
keys Return
for _ in $(seq 300); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "salvora.exe is still running 30 s after Exit"
status=0
wait "$app_pid" || status=$?
app_pid=
[ $status -eq 0 ] || fail "salvora.exe ended with status $status"
[ -f "$installed/SecureDB5.exe" ] || fail "the database is not back under its protected name"
echo "desktop run: Exit confirmed, the process is gone"

# --- Upgrade over it, then uninstall: the database stays -------------------------------------------------
database_sum=$(sha256sum <"$installed/SecureDB5.exe")
wine "$setup" /S >>"$work/setup.log" 2>&1 || fail "installing over the installed version ended with status $?"
[ "$(sha256sum <"$installed/SecureDB5.exe")" = "$database_sum" ] || fail "installing over it changed the database"
# The uninstaller runs from a copy of itself and returns at once: its work is waited for.
wine "$installed/Uninstall Salvora.exe" /S >"$work/uninstall.log" 2>&1 || fail "the silent uninstall ended with status $?"
for _ in $(seq 300); do [ -f "$installed/salvora.exe" ] || break; sleep 0.1; done
[ ! -f "$installed/salvora.exe" ] && [ ! -f "$installed/salvora-cli.exe" ] || fail "the uninstall left the programs"
[ ! -f "$WINEPREFIX/drive_c/users/$user/Desktop/Salvora.lnk" ] || fail "the uninstall left the desktop shortcut"
[ "$(sha256sum <"$installed/SecureDB5.exe")" = "$database_sum" ] || fail "the uninstall did not keep the database"
echo "desktop run: installing over it kept the database; the uninstall removed the programs and kept it"
