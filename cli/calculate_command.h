#pragma once
// velarix-cli's one calculation: the window's calculation of the field texts (calculation.h),
// printed in the format asked for (report.h); in text with the regime after the results. The
// regime's and the units' warnings of a calculation that succeeded go to the error stream with
// the program's prefix, and so does the error box's message of one that failed, after the
// option of the field whose text is no number.
//
// Returns the exit status: 0, or 1 when the calculation failed.

#include <array>
#include <cstdio>
#include <string>

#include "calc/format_settings.h"
#include "cli/calculation.h"
#include "cli/format.h"
#include "cli/output.h"

namespace cli {

struct CalculateOptions {
    std::array<std::string, 8> fieldSpelling;  // each field's option as the user wrote it
    double viscosity = 0;
    calc::TFormatSettings settings;
    Format format = Format::text;
    char delimiter = ',';  // of csv; tsv has a tab
};

int runCalculate(const Case& input, const CalculateOptions& options, Output& out, std::FILE* err);

}  // namespace cli
