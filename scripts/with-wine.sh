#!/usr/bin/env bash
# Runs a command with the project's Wine environment: a private prefix inside the build tree,
# a pinned locale (ANSI code page 1252), a virtual display and a persistent wineserver.
# Whatever this script starts it stops again, by process id.
# Usage: with-wine.sh BUILD_DIR [--keep-display] COMMAND...
set -uo pipefail

build_dir=$(cd "$1" && pwd); shift
keep_display=0
if [ "${1:-}" = "--keep-display" ]; then keep_display=1; shift; fi

export WINEPREFIX="$build_dir/wineprefix"
export WINEDEBUG=-all
export WINEARCH=win32
export LANG=C.UTF-8
unset LC_ALL
# No Gecko or Mono install prompts: nothing here needs either. A program that crashes ends at
# once instead of waiting in the debugger until its test times out.
export WINEDLLOVERRIDES="mscoree,mshtml=,winedbg.exe=d"

xvfb_pid=""
server_pid=""
server_started=0
cleanup() {
  if [ $server_started -eq 1 ]; then
    # Ends every Wine process of this prefix, then the server itself.
    wineserver -k >/dev/null 2>&1 || true
  fi
  if [ -n "$server_pid" ]; then
    for _ in $(seq 1 50); do
      kill -0 "$server_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$server_pid" >/dev/null 2>&1 || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" >/dev/null 2>&1 || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT

if [ $keep_display -eq 0 ] || [ -z "${DISPLAY:-}" ]; then
  # Xvfb picks a free display itself and writes its number to the descriptor.
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    [ -s "$display_file" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  display_number=$(tr -dc '0-9' <"$display_file")
  rm -f "$display_file"
  if [ -z "$display_number" ]; then
    echo "with-wine: could not start Xvfb" >&2
    exit 1
  fi
  export DISPLAY=":$display_number"
fi

if [ ! -f "$WINEPREFIX/.bench-ready" ]; then
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "with-wine: creating the Wine prefix in $WINEPREFIX"
    wineboot -i >/dev/null 2>&1
  fi
  # One virtual desktop instead of one X window per top-level window: without a window manager
  # every new top-level window would otherwise cost about two seconds.
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f >/dev/null 2>&1
  wineserver -k >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.bench-ready"
fi

# A persistent server makes each Wine start cheap. Started in the background it returns only
# once it accepts connections, so no test can race it and start a second server.
wineserver -p >/dev/null 2>&1
server_started=1
# Our server is the one whose environment names our prefix (other builds may run their own).
for pid in $(pgrep -f 'wineserver'); do
  if { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
    server_pid=$pid
  fi
done
# The first program of a session starts Wine's background services, which inherit its output
# descriptors and keep them open: start them here, detached from our output, so that a test
# runner waiting for a test's output to end is not kept waiting by them.
wineboot >/dev/null 2>&1 </dev/null

"$@"
status=$?
exit $status
