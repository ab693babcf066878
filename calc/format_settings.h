#pragma once
// The process-wide format settings that govern reading and writing numbers.
//
// Only DecimalSeparator matters: StrToFloat accepts it and FloatToStr writes it. The record is
// filled from the user's regional settings at start and again when they change; nothing else
// writes it. ThousandSeparator is kept for completeness and is neither accepted nor written.

namespace calc {

struct TFormatSettings {
    char16_t DecimalSeparator = u'.';
    char16_t ThousandSeparator = u',';
};

// The one record of the process. Read and written on the user-interface thread only.
extern TFormatSettings FormatSettings;

}  // namespace calc
