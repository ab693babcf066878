// Many calculations: a table in, the same table with the results appended out, one row at a
// time, so memory stays flat however many rows there are.
//
// Input: delimited text after RFC 4180 (quoted fields with doubled quotes, delimiters and line
// breaks inside quotes, CRLF or LF, an optional UTF-8 byte-order mark), read by libcsv in strict
// mode. Blanks around a field belong to it, as they would in the window's field. The delimiter
// is ',' or ';' (or another given character); when not given, the header line decides: ';' if
// it holds more semicolons than commas outside quotes, else ','.
// The first record is the header. Its names (blanks around them ignored, letters in any case)
// are mode, profile, ks, zeta, D, A, U, Q, I, L, in any order; missing columns are empty fields.
// mode is flow or slope (or 1 and 2), profile circular or compact (1 and 2); empty means the
// defaults given. A record with fewer fields than the header has empty fields for the rest.
//
// Output: the header and every record as read (quoted again where needed, the byte-order mark
// kept), each followed by the columns v, Q, Q_unit, hv_r, hv_oe, hv_ges, Re, lambda, v2_2g,
// error, with the input's delimiter and LF line ends. A row that fails has the error box's
// message in error (and the texts written before the error), and the next row goes on.
//
// Returns the exit status: 0 every row succeeded, 1 some row failed, 2 the input is unusable
// (unreadable, empty, no header, an unknown or repeated column, a record with more fields than
// the header, broken quoting); the message, naming the line, goes to the error stream, and the
// rows before that line have already been written.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "calc/format_settings.h"

namespace cli {

struct BatchOptions {
    std::optional<char> delimiter;
    std::int32_t defaultProfile = 1;
    std::int32_t defaultMode = 1;
    double viscosity = 0;
    calc::TFormatSettings settings;
};

int runBatch(std::FILE* in, std::FILE* out, std::FILE* err, const BatchOptions& options);

}  // namespace cli
