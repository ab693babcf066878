#pragma once
// The output formats of velarix-cli, as --format names them: text, csv, tsv and json for one
// calculation or question, csv and jsonl for a batch (whose csv is the default).

#include <optional>
#include <string_view>

namespace cli {

enum class Format { text, csv, tsv, json, jsonl };

// The format --format names; none for any other name.
constexpr std::optional<Format> formatNamed(std::string_view name)
{
    if (name == "text") return Format::text;
    if (name == "csv") return Format::csv;
    if (name == "tsv") return Format::tsv;
    if (name == "json") return Format::json;
    if (name == "jsonl") return Format::jsonl;
    return std::nullopt;
}

}  // namespace cli
