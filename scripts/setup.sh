#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the demo need, when any is missing.
# Does nothing when everything is there.
set -euo pipefail

need=()
have_cmd() { command -v "$1" >/dev/null 2>&1; }
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

have_cmd i686-w64-mingw32-g++-posix || need+=(g++-mingw-w64-i686)
have_cmd i686-w64-mingw32-windres   || need+=(binutils-mingw-w64-i686)
have_cmd cmake                      || need+=(cmake)
have_cmd wine                       || need+=(wine)
have_pkg wine32:i386                || need+=(wine32:i386)
have_cmd Xvfb                       || need+=(xvfb)
have_cmd xauth                      || need+=(xauth)
have_cmd import                     || need+=(imagemagick)
[ -f /usr/src/googletest/CMakeLists.txt ] || need+=(googletest)
# The device tests ask a real SNMP agent on the loopback address (started by the tests' own
# wrapper, scripts/with-snmpd.sh); snmpget checks that it is ready.
have_cmd snmpd                      || need+=(snmpd)
have_cmd snmpget                    || need+=(snmp)

if [ ${#need[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${need[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
$sudo apt-get update -q
# The agent's own service must not start on installation: it would hold the query port that
# the tests' agent needs. A policy that refuses every start does that for this install only.
policy=/usr/sbin/policy-rc.d
own_policy=0
if [ ! -e "$policy" ]; then
  printf '#!/bin/sh\nexit 101\n' | $sudo tee "$policy" >/dev/null
  $sudo chmod 755 "$policy"
  own_policy=1
fi
status=0
$sudo apt-get install -y -q --no-install-recommends "${need[@]}" || status=$?
if [ $own_policy -eq 1 ]; then
  $sudo rm -f "$policy"
fi
exit $status
