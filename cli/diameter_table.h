#pragma once
// A diameter table (--diameter-table) read with TableReader, with its limits, line ends and
// messages: records of a name and an inner diameter in mm, the delimiter a tab, ';' or ',' as
// the first line holds one, a first line that names the columns, blank lines skipped, a
// UTF-8 byte-order mark allowed, UTF-16 and UTF-32 refused by name, names that are not UTF-8
// read as Windows-1252 as a batch's cells are (told once on err, when given). More than
// kMaxDiameterCandidates candidates are refused. Throws DesignError naming the file and line.

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

#include "calc/format_settings.h"
#include "cli/question.h"
#include "cli/table_reader.h"

namespace cli {

inline constexpr std::size_t kMaxDiameterCandidates = 100'000;
std::shared_ptr<const Candidates> readDiameterTable(const std::string& path,
                                                    const calc::TFormatSettings& settings,
                                                    TableEncoding encoding = TableEncoding::automatic,
                                                    std::FILE* err = nullptr);

}  // namespace cli
