#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# Runs a command on a private D-Bus session bus with the accessibility (AT-SPI) bus running, as on a
# desktop where a screen reader listens; both end with the command.
# usage: scripts/with-atspi.sh COMMAND [ARGS...]     Needs: dbus, at-spi2-core.
set -euo pipefail
source "$(dirname "$0")/need.sh"
if [[ -z "${WITH_ATSPI_SESSION:-}" ]]; then
    need dbus-run-session dbus
    WITH_ATSPI_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
for launcher in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [[ -x "$launcher" ]] && break
done
need "$launcher" at-spi2-core
"$launcher" --launch-immediately &
bus=$!
trap 'kill "$bus" 2>/dev/null; wait "$bus" 2>/dev/null' EXIT
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
