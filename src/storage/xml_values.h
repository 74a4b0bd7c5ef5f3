#pragma once

#include "core/date_time.h"

#include <string>
#include <string_view>

namespace listora {

// Value texts of the XML export. None of them depends on the user's locale.

// "yyyy-mm-dd hh:nn:ss" (24-hour clock). A value that is no date of the years 1 to 9999 (only a
// damaged file holds one) gives an empty text rather than a made-up date.
std::string XmlDateTimeText(DateTime value);

// The general number format with up to 15 significant digits and "." as decimal separator: 1.5,
// 0.0416666666666667, 0, 1E-5, 1.5E20.
std::string XmlDecimalText(double value);

// Standard Base64 alphabet with "=" padding, on one line.
std::string EncodeBase64(std::string_view bytes);
// The same appended to out.
void AppendBase64(std::string& out, std::string_view bytes);

} // namespace listora
