#!/usr/bin/env bash
# Runs a command (the device tests) with a real SNMP agent on 127.0.0.1 port 161: Debian's snmpd
# with a configuration of its own in the build tree (read-only community and system description
# that only these tests use, and the sample printer of testing/comm/agent.conf). Runs of other build trees on this machine take turns through a
# lock, since the port is one. The agent is stopped by its process id at the end.
# Usage: with-snmpd.sh BUILD_DIR COMMAND...
set -uo pipefail

build_dir=$(cd "$1" && pwd); shift
agent_dir="$build_dir/snmpd"
community="uitest"
description="PrinterUi test agent"
item="1.3.6.1.2.1.1.1.0"
lock_file="/tmp/printerui-snmpd.lock"

if ! command -v snmpd >/dev/null 2>&1 || ! command -v snmpget >/dev/null 2>&1; then
  echo "with-snmpd: snmpd and snmpget are missing (scripts/setup.sh installs them)" >&2
  exit 1
fi

exec 9>"$lock_file"
# Runs of several build trees on one machine queue here for a while; a run alone never waits.
if ! flock -w 280 9; then
  echo "with-snmpd: another test run holds $lock_file" >&2
  exit 1
fi

port_taken() {
  echo "with-snmpd: UDP port 161 is already in use by another program (a system SNMP service?);" \
       "stop it to run the device tests" >&2
  exit 1
}
# An agent of a run that is just ending may hold the port a moment longer.
if command -v ss >/dev/null 2>&1; then
  for _ in $(seq 1 30); do
    ss -H -uln 'sport = :161' 2>/dev/null | grep -q . || break
    sleep 1
  done
  if ss -H -uln 'sport = :161' 2>/dev/null | grep -q .; then
    port_taken
  fi
fi

mkdir -p "$agent_dir"
rm -f "$agent_dir/snmpd.pid"
cat >"$agent_dir/snmpd.conf" <<CONF
rocommunity $community 127.0.0.1
sysDescr $description
CONF
# The sample printer's state and supplies.
cat "$(dirname "$0")/../testing/comm/agent.conf" >>"$agent_dir/snmpd.conf"

agent_pid=""
cleanup() {
  if [ -n "$agent_pid" ]; then
    kill "$agent_pid" >/dev/null 2>&1 || true
    wait "$agent_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT

MIBS="" MIBDIRS="" SNMP_PERSISTENT_DIR="$agent_dir" snmpd -f -C -c "$agent_dir/snmpd.conf" -p "$agent_dir/snmpd.pid" \
  -Lf "$agent_dir/snmpd.log" udp:127.0.0.1:161 </dev/null >/dev/null 2>&1 &
agent_pid=$!

ready=0
for _ in $(seq 1 50); do
  kill -0 "$agent_pid" 2>/dev/null || break
  if snmpget -v1 -c "$community" -t 0.2 -r 0 -Ov 127.0.0.1 "$item" 2>/dev/null | grep -qF "$description"; then
    ready=1
    break
  fi
  sleep 0.1
done
if [ $ready -eq 0 ]; then
  if grep -q "Error opening specified endpoint" "$agent_dir/snmpd.log" 2>/dev/null; then
    port_taken
  fi
  echo "with-snmpd: the agent did not answer on 127.0.0.1:161 (see $agent_dir/snmpd.log)" >&2
  exit 1
fi

export PRINTERUI_TEST_AGENT="127.0.0.1"
export PRINTERUI_TEST_COMMUNITY="$community"
"$@"
