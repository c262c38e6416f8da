#!/usr/bin/env bash
# Shows the sample driver's property sheet: installs the sample printer in the project's Wine
# prefix and runs the sample host. Without a display of the user's own (Xvfb was started for
# us), the host writes a picture of every page to build/demo/ instead of waiting for a person.
# Usage: demo.sh BUILD_DIR HEADLESS(0|1)
set -euo pipefail
build=$(cd "$1" && pwd)
headless=${2:-1}
bin="$build/bin"

wine "$bin/InstallSamplePrinter.exe" >/dev/null

if [ "$headless" = "1" ]; then
  out="$build/demo"
  rm -rf "$out"; mkdir -p "$out"
  # The sample printer's status comes from a real agent when one can be started here, else from
  # its communication library's script.
  agent=()
  if bash "$(dirname "$0")/with-snmpd.sh" "$build" true 2>/dev/null; then
    agent=(bash "$(dirname "$0")/with-snmpd.sh" "$build")
  fi
  "${agent[@]}" wine "$bin/SampleHost.exe" --shots "$(winepath -w "$out")"
  # The watermarks show in another mode of the sample driver: its sheet is pictured once more.
  "${agent[@]}" wine "$bin/SampleHost.exe" --shots "$(winepath -w "$out")" --watermarks
  bash "$(dirname "$0")/pictures.sh" "$out"
  echo "demo: pictures are in $out"
  ls "$out"
else
  wine "$bin/SampleHost.exe"
fi
