#pragma once
// velarix-cli --solve D|I|Q: the designer's question (question.h) answered and printed with the
// window's texts (see design/solve.h for the search, velarix-cli.1 for the options); warnings go
// to the error stream with the program's prefix. As text:
//   solve D: smallest D [mm] of the DN series 50 … 2000 of EN ISO 6708, … with hv,ges ≤ 5 m
//   answer: DN 150, D [mm] = 150
//   v [m/s] = 1,41  … the answer's full result, as for one calculation
//   regime: turbulent
//   neighbour: DN 125, D [mm] = 125: hv,ges [m] = 12,0485… > 5
//   calculations: 5
// or as JSON ({"solve", "search", "limit", "answer": {"name", "text", "window_text", "results",
// "regime"}, "neighbour": {"name", "text", "window_text", "quantity"}, "calculations"}), or as
// CSV (one header and one row: the same, the answer's results in their columns).
//
// Returns the exit status: 0 answered, 1 no answer (the reason on the error stream). Throws
// DesignError or FieldError (question.h).

#include <cstdio>

#include "cli/output.h"
#include "cli/question.h"

namespace cli {

int runSolve(Unknown unknown, const DesignOptions& options, Output& out, std::FILE* err);

}  // namespace cli
