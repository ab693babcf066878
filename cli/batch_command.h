#pragma once
// Many calculations: a table in, the same table with the results appended out, one row at a
// time, so memory is bounded by one row (table_reader.h gives the limits) however many rows or
// however broken the input is.
//
// Input: delimited text after RFC 4180, read strictly by TableReader (quoted fields with doubled
// quotes, delimiters and line breaks inside quotes; LF, CRLF or CR line ends; an optional UTF-8
// byte-order mark). A UTF-16 or UTF-32 table is refused by name. A table that is not UTF-8 is
// read as Windows-1252 (table_reader.h; options.encoding), which the error stream is told once,
// so the output is UTF-8 throughout. Blanks around a field belong to it, as they would in the
// window's field. The delimiter is ',' or ';' (or another given character); when not given, the
// header line decides: ';' if it holds more semicolons than commas outside quotes, else ','.
// A decimal separator given must differ from it (one that comes from the locale may be the same:
// such numbers are quoted).
// The first record is the header. Its names (blanks around them ignored, letters in any case)
// are mode, profile, ks, zeta, D, A, U, Q, I, L, in any order; missing columns are empty fields.
// The result columns (v, Q_result, Q_unit, hv_r, hv_oe, hv_ges, Re, lambda, v2_2g, error) of an
// earlier run are dropped and computed again, so the program's own output reads back. Columns
// named in keep are carried through unchanged in their place; any other name is an error.
// mode is flow or slope (or 1 and 2), profile circular or compact (1 and 2); empty means the
// defaults given. A record with fewer fields than the header has empty fields for the rest.
//
// Output, csv: the header and every record as read (quoted again where needed, the byte-order
// mark kept; a cell that would start a spreadsheet formula, = + - @ tab or CR first, and is not
// a number read from its column gets a leading apostrophe), each followed by the result columns,
// with the input's delimiter and LF line ends.
// Output, jsonl: one JSON object a row, {"line": 2, "input": {"D": "100", …}, "results": {…},
// "error": …, "partial": …} with the members of report.h.
// A row that fails has the error box's message in error (and the texts written before the
// error); the message also goes to the error stream as "velarix-cli: line 7, column D: …"
// (the column where a text is no number, else "line 7: …"), and the next row goes on.
//
// Questions: the columns solve (D, I or Q), max_head_loss, max_gradient, max_velocity,
// target_flow, step and diameters (blank-separated) ask a row's question as the options of the
// same names do, in the window's units; a limit cell replaces the options' limits for its row, a
// step or diameters cell the options' grid. When the header has a solve column or --solve is
// given, the columns answer, answer_name, neighbour, neighbour_quantity and calculations come
// before error (in jsonl the member "answer"); a row's answer fills them and the results with
// the answer's calculation, a row without a question leaves them empty, and a row without an
// answer has the reason in error. These columns and regime are result columns too (dropped
// when read back).
//
// Returns the exit status: 0 every row succeeded, 1 some row failed, 2 the input is unusable
// (unreadable, empty, no header, an unknown or repeated column, a record with more fields than
// the header, broken quoting, a limit passed); the message, naming the line, goes to the error
// stream, and the rows before that line have already been written. A failed write throws
// WriteError (output.h) at once.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "calc/format_settings.h"
#include "cli/output.h"
#include "cli/format.h"
#include "cli/question.h"
#include "cli/table_reader.h"

namespace cli {

struct BatchOptions {
    std::optional<char> delimiter;
    std::int32_t defaultProfile = 1;
    std::int32_t defaultMode = 1;
    double viscosity = 0;
    calc::TFormatSettings settings;
    bool separatorGiven = false;  // by --decimal-separator, so it must differ from the delimiter
    std::vector<std::string> keep;
    Format format = Format::csv;  // or jsonl
    TableLimits limits;
    TableEncoding encoding = TableEncoding::automatic;
    // The question of every row whose solve cell is empty (none: the rows' own), and its limits
    // and grid, for the rows whose cells do not give their own.
    std::optional<Unknown> solve;
    DesignOptions design;
};

int runBatch(TableReader& in, Output& out, std::FILE* err, const BatchOptions& options);

// The batch as the command line asks for it: what it asks of every row checked once, before any
// row (a DesignError), a diameter table read once for all rows, and the table read from the
// file (empty: `in`). A file that cannot be opened is told on err with exit status 2.
int runBatchCommand(BatchOptions options, const std::string& file, std::FILE* in, Output& out,
                    std::FILE* err);

}  // namespace cli
