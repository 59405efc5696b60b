#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# Runs a command while Orca, the screen reader, listens: on a private X server, D-Bus session and
# accessibility (AT-SPI) bus, with a settings folder of its own and its debug log in $ORCA_LOG,
# where everything Orca would say stands as a "SPEECH OUTPUT:" line. No speech synthesizer is started. Orca runs one instance a user, so the
# bus, Orca and the command get a process namespace of their own where the system allows one;
# where none can be made (a chroot, a container) Orca looks for other Orcas only among this run's
# processes, so that it starts beside the user's own Orca without touching it (never --replace).
# WITH_ORCA_NAMESPACE=none makes no namespace, as there. Everything ends with the command.
# usage: scripts/with-orca.sh COMMAND [ARGS...]     Needs: orca, xvfb, dbus, at-spi2-core.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/need.sh"

case "${WITH_ORCA_STAGE:-}" in
"")
    need orca orca
    need dbus-run-session dbus
    launcher=/usr/libexec/at-spi-bus-launcher
    [[ -x "$launcher" ]] || launcher=/usr/lib/at-spi2-core/at-spi-bus-launcher
    need "$launcher" at-spi2-core
    # The X server stays outside the namespace: inside it, another server's lock file would look stale.
    WITH_ORCA_STAGE=namespace exec "$here/with-xvfb.sh" bash "$0" "$@"
    ;;
namespace)
    # Orca refuses to start beside another Orca of the same user, such as a parallel run's or the
    # desktop's own; in a process namespace it sees none of them.
    for isolate in "unshare --pid --fork --kill-child --mount-proc" \
        "unshare --user --map-root-user --pid --fork --kill-child --mount-proc"; do
        if [[ "${WITH_ORCA_NAMESPACE:-}" != none ]] && $isolate true 2>/dev/null; then
            WITH_ORCA_STAGE=session exec $isolate dbus-run-session -- bash "$0" "$@"
        fi
    done
    WITH_ORCA_STAGE=session exec dbus-run-session -- bash "$0" "$@"
    ;;
esac

work=$(mktemp -d)
export ORCA_LOG="$work/orca.log"
# A runtime folder of this session's own, as a desktop session has one.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
export XDG_DATA_HOME="$work/data" # the walk's recovery copies, not the user's
for launcher in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [[ -x "$launcher" ]] && break
done
# Settings stay in memory, not in the user's dconf; Orca speaks English whatever the machine's
# language, so that the words it says are known.
export GSETTINGS_BACKEND=memory
"$launcher" --launch-immediately >"$work/bus.log" 2>&1 &
bus=$!
# Orca's defaults but for three: no braille and no key echo, which would only add to the log, and
# a table read cell by cell ("Speak full row in GUI tables" off, as Orca has it for spreadsheets).
# With it on, Orca reads the texts of the whole row whenever the row changes, without headers.
mkdir -p "$work/orca"
cat >"$work/orca/user-settings.conf" <<'EOF'
{
    "general": {"enableSpeech": true, "enableBraille": false, "enableKeyEcho": false,
                "enableSound": false, "readFullRowInGUITable": false, "startingProfile": ["Default", "default"]},
    "profiles": {"default": {"profile": ["Default", "default"]}},
    "pronunciations": {},
    "keybindings": {}
}
EOF
# Orca's own hook for local code, run as it loads its settings: the log is read while Orca runs,
# so every line goes out as it is written.
cat >"$work/orca/orca-customizations.py" <<'EOF'
import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
EOF
# Orca refuses to start while "pgrep -u UID -x orca" finds another Orca of the user. The pgrep it
# finds first answers only with the Orcas of this run, known by a mark in their environment, so
# that outside a namespace the user's own Orca neither stops this one nor is disturbed by it.
need pgrep procps
mkdir "$work/bin"
cat >"$work/bin/pgrep" <<'SHIM'
#!/bin/sh
for pid in $("$WITH_ORCA_PGREP" "$@"); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WITH_ORCA_RUN=$WITH_ORCA_RUN" && echo "$pid"
done
exit 0
SHIM
chmod +x "$work/bin/pgrep"
# Without a synthesizer Orca still logs what it would say; the spawn command that cannot start
# keeps speech-dispatcher from being started for it.
WITH_ORCA_RUN="$work" WITH_ORCA_PGREP="$(command -v pgrep)" PATH="$work/bin:$PATH" \
    LC_ALL=C.UTF-8 LANGUAGE=en SPEECHD_CMD=/bin/false SPEECHD_ADDRESS="unix_socket:$work/no-synthesizer" \
    orca --user-prefs "$work/orca" --debug-file "$ORCA_LOG" >"$work/orca.out" 2>&1 &
orca=$!
cleanup() {
    # Orca keeps nothing from this run and would take seconds to say goodbye: it ends at once.
    { kill -KILL "$orca" && wait "$orca"; } 2>/dev/null
    kill "$bus" 2>/dev/null && wait "$bus" 2>/dev/null
    rm -rf "$work"
}
trap "cleanup || true" EXIT
for _ in $(seq 400); do
    grep -q "ORCA: Starting registry" "$ORCA_LOG" 2>/dev/null && break
    kill -0 "$orca" 2>/dev/null || break
    sleep 0.05
done
if ! grep -q "ORCA: Starting registry" "$ORCA_LOG" 2>/dev/null; then
    echo "with-orca.sh: Orca did not start:" >&2
    cat "$work/orca.out" >&2
    tail -n 20 "$ORCA_LOG" >&2 2>/dev/null
    exit 1
fi
status=0
"$@" || status=$?
exit "$status"
