#include "calc/format_settings.h"

namespace calc {

TFormatSettings FormatSettings;

}  // namespace calc
