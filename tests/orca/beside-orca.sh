#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# Runs a command under with-orca.sh beside an Orca the same user already runs, where no process
# namespace is made (as in a chroot or a container): the user's Orca is a real one, started the
# same way on buses of its own. The command must pass, and the user's Orca must still run after it.
# usage: tests/orca/beside-orca.sh COMMAND [ARGS...]     Needs: what scripts/with-orca.sh needs.
set -euo pipefail
with_orca="$(cd "$(dirname "$0")/../../scripts" && pwd)/with-orca.sh"
export WITH_ORCA_NAMESPACE=none
work=$(mktemp -d)
mkfifo "$work/done"
cleanup() {
    [[ -n "${users:-}" ]] && { echo >"$work/done"; wait "$users" 2>/dev/null; } || true
    rm -rf "$work"
}
trap cleanup EXIT
# The Orcas started under a process (parallel runs have theirs).
orcas_under() {
    local pid parent
    for pid in $(pgrep -u "$(id -u)" -x orca); do
        parent=$pid
        while [[ "$parent" -gt 1 && "$parent" != "$1" ]]; do
            parent=$(awk '/^PPid:/ {print $2}' "/proc/$parent/status" 2>/dev/null || echo 0)
        done
        [[ "$parent" == "$1" ]] && echo "$pid"
    done
    return 0
}
# The user's Orca: it runs until told to end.
"$with_orca" sh -c 'echo >"$1"; read -r _ <"$2"' _ "$work/ready" "$work/done" >"$work/user.log" 2>&1 &
users=$!
for _ in $(seq 200); do [[ -e "$work/ready" ]] && break; kill -0 "$users" 2>/dev/null || break; sleep 0.1; done
[[ -e "$work/ready" ]] || { echo "beside-orca.sh: the user's Orca did not start:" >&2; cat "$work/user.log" >&2; exit 1; }
theirs=$(orcas_under "$users")
[[ -n "$theirs" ]] || { echo "beside-orca.sh: no Orca of the user's runs" >&2; exit 1; }

status=0
"$with_orca" "$@" || status=$?
for pid in $theirs; do
    kill -0 "$pid" 2>/dev/null || { echo "beside-orca.sh: the user's Orca ($pid) was stopped" >&2; exit 1; }
done
exit "$status"
