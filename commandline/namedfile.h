// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// The bytes of a file named on the command line, or of standard input ("-"), read only as far as
// needed to refuse a file that is larger than any matrix file.

#include "filebytes.h"

#include <QString>

#include <cstdio>

// The bytes of a named file ("-": of in), up to one byte past the largest matrix file.
FileBytes ReadNamedFile(const QString &name, std::FILE *in);
