#pragma once
// Text to whole number, with the rules users of the program know from every number box:
// leading blanks, an optional sign, decimal digits or a hexadecimal number after "$", "x" or "0x",
// nothing after the number, and the signed 32-bit range.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kw {

// The number the text holds, or nothing when it holds none.
std::optional<int32_t> probeerStrToInt(std::string_view tekst) noexcept;

// As probeerStrToInt, but throws EConvertError("'<tekst>' is not a valid integer value").
int32_t StrToInt(std::string_view tekst);

// Decimal text of a number: a leading "-" when negative, no sign or leading zeros otherwise.
std::string IntToStr(int64_t getal);

} // namespace kw
