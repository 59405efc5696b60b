#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# The Windows package's tables, as msitools reads them (msi_tables.py).
# usage: tests/windows/msi-tables.sh MSI VERSION
#        Needs: python3, msitools.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
project=$(cd "$here/../.." && pwd)
source "$project/scripts/need.sh"
need python3 python3
need msiinfo msitools
exec python3 "$here/msi_tables.py" "$project" "${1:?usage: $0 MSI VERSION}" "${2:?usage: $0 MSI VERSION}"
