// Text to whole number on any bytes. StrToInt and probeerStrToInt agree, the error names the text,
// a number read is written back as text that reads as the same number, and texts of the two plain
// forms (decimal, and hexadecimal after "$", "x" or "0x") read exactly as worked out here.
#include "errors.h"
#include "fuzzhulp.h"
#include "intconv.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

int cijferWaarde(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return 99;
}

// The value of [blanks][sign](digits | $hex | xhex | 0xhex), or nothing for any other text.
// Decimal must fit in 32 signed bits; hexadecimal spells the 32 bits themselves ($FFFFFFFF is -1),
// a minus sign then negates, and the result must fit too.
std::optional<int32_t> zelfGelezen(std::string_view s)
{
    size_t i = s.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return std::nullopt;
    bool min = false;
    if (s[i] == '+' || s[i] == '-')
        min = s[i++] == '-';
    int grondtal = 10;
    if (s.substr(i).starts_with("$") || s.substr(i).starts_with("x") || s.substr(i).starts_with("X")) {
        grondtal = 16;
        i += 1;
    } else if (s.substr(i).starts_with("0x") || s.substr(i).starts_with("0X")) {
        grondtal = 16;
        i += 2;
    }
    if (i >= s.size())
        return std::nullopt;
    __int128 w = 0;
    for (; i < s.size(); ++i) {
        const int d = cijferWaarde(s[i]);
        if (d >= grondtal)
            return std::nullopt;
        w = w * grondtal + d;
        if (w > (__int128(1) << 40))
            return std::nullopt;
    }
    if (grondtal == 16) {
        if (w > 0xFFFFFFFF)
            return std::nullopt;
        w = static_cast<int32_t>(static_cast<uint32_t>(w));
    }
    if (min)
        w = -w;
    if (w < INT32_MIN || w > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(w);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view tekst(reinterpret_cast<const char *>(data), size);
    const std::optional<int32_t> getal = kw::probeerStrToInt(tekst);
    KW_EIS(getal == zelfGelezen(tekst));
    try {
        const int32_t n = kw::StrToInt(tekst);
        KW_EIS(getal && *getal == n);
    } catch (const kw::EConvertError &f) {
        KW_EIS(!getal);
        KW_EIS(f.tekst() == "'" + std::string(tekst) + "' is not a valid integer value");
    }
    if (getal) {
        const std::string terug = kw::IntToStr(*getal);
        KW_EIS(kw::probeerStrToInt(terug) == getal);
        KW_EIS(terug == std::to_string(*getal));
    }
    return 0;
}
