#pragma once
// velarix-cli --table: the full-flow capacity Q [l/s] and v [m/s] of the slope mode for each
// diameter (rows) and slope (columns) of --diameters and --slopes, as aligned text or CSV. A
// message many cells share (an error, or a warning of the same kind) is told once, after the
// table, with the number of those cells and the first and last of them.
//
// Returns the exit status: 0, or 1 when a cell failed. Throws DesignError or FieldError
// (question.h).

#include <cstddef>
#include <cstdio>

#include "cli/output.h"
#include "cli/question.h"

namespace cli {

// --table computes at most this many cells (diameters × slopes); a larger table is refused
// before any cell is computed, so its memory stays small.
inline constexpr std::size_t kMaxTableCells = 100'000;
int runTable(const DesignOptions& options, Output& out, std::FILE* err);

}  // namespace cli
