#pragma once
// The table reader of the batch and the diameter table is the design core's (design/table_reader.h),
// which reads the user's pipe catalogues too.

#include "design/table_reader.h"

namespace cli {

using design::TableEncoding;
using design::TableError;
using design::TableLimits;
using design::TableReader;
using design::wideEncoding;

}  // namespace cli
