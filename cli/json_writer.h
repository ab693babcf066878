#pragma once
// The JSON writer: a record is an object of named members, each a text (a JSON string), a
// number (its JSON text, written as it is), null, or a record of its own. A record is written on
// one line ({"a": 1, "b": "x"}) or, when it asks for lines, with each member on a line of its
// own, indented two blanks deeper than the line its object opens on:
//   {
//     "profile": "circular",
//     "results": {"v": {"text": "1,27"}}
//   }
// An empty record is {} either way. Strings are written by appendJsonString: UTF-8 as it is,
// quotes, backslashes and control characters escaped, and bytes that are not well-formed
// UTF-8 as U+FFFD.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct JsonRecord;

struct JsonValue {
    enum class Kind { null, text, number, record } kind = Kind::null;
    std::string text;  // the string, or the number's JSON text
    std::shared_ptr<const JsonRecord> record;

    static JsonValue null() { return {}; }
    static JsonValue string(std::string text) { return {Kind::text, std::move(text), nullptr}; }
    static JsonValue number(std::string text) { return {Kind::number, std::move(text), nullptr}; }
    static JsonValue object(JsonRecord record);
};

struct JsonRecord {
    std::vector<std::pair<std::string, JsonValue>> members;
    bool lines = false;

    JsonRecord& add(std::string name, JsonValue value)
    {
        members.emplace_back(std::move(name), std::move(value));
        return *this;
    }
};

inline JsonValue JsonValue::object(JsonRecord record)
{
    return {Kind::record, {}, std::make_shared<const JsonRecord>(std::move(record))};
}

// The record at the given depth of indentation (the blanks of the line it opens on).
void appendJson(std::string& out, const JsonRecord& record, std::size_t indent = 0);
void appendJsonString(std::string& out, std::string_view utf8);
// The shortest text that reads back to the same double; null where it is not finite.
JsonValue jsonNumber(double value);

}  // namespace cli
