/*
 * Appends a record as text lines, each a label and its text joined by one blank.
 */
#include "cli/text_writer.h"

namespace cli {

void appendText(std::string& out, const TextRecord& record)
{
    for (const TextLine& line : record) {
        out += line.label;
        if (!line.text.empty()) {
            out += ' ';
            out += line.text;
        }
        out += '\n';
    }
}

}  // namespace cli
