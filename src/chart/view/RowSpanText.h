#pragma once

#include "chart/model/RowSpan.h"

#include <QString>

namespace Voske {

// The extent of a selection as the status bar says it, bars from 1 and rows
// within the bar from 0, both ends included: "小節12 行4 – 小節15 行11, 56行".
QString DescribeRowSpan(RowSpan span);

} // namespace Voske
