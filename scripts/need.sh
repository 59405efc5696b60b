# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# Sourced by the scripts that run tests: "need TOOL PACKAGE" ends the script, and so fails the test,
# with a line naming the package to install when TOOL is not there, so that no test passes or is
# left out for want of a tool.
need() {
    command -v "$1" >/dev/null 2>&1 && return
    echo "$(basename "$0"): $1 is missing: install the package $2" \
        "(bash scripts/install-deps.sh --tests installs what every test needs)" >&2
    exit 1
}
