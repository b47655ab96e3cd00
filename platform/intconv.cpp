#include "intconv.h"

#include "errors.h"

namespace kw {

std::optional<int32_t> probeerStrToInt(std::string_view s) noexcept
{
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negatief = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negatief = s[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < s.size() && s[i] == '$') {
        hex = true;
        ++i;
    } else if (i < s.size() && (s[i] == 'x' || s[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i >= s.size())
        return std::nullopt;

    uint64_t waarde = 0;
    for (; i < s.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(s[i]);
        unsigned cijfer;
        if (ch >= '0' && ch <= '9')
            cijfer = ch - '0';
        else if (hex && ch >= 'a' && ch <= 'f')
            cijfer = ch - 'a' + 10;
        else if (hex && ch >= 'A' && ch <= 'F')
            cijfer = ch - 'A' + 10;
        else
            return std::nullopt;
        waarde = waarde * (hex ? 16 : 10) + cijfer;
        if (waarde > 0xFFFFFFFFull)
            return std::nullopt;
    }

    if (hex) {
        // A hexadecimal number spells the 32 bits themselves: $FFFFFFFF is -1.
        int64_t v = static_cast<int32_t>(static_cast<uint32_t>(waarde));
        if (negatief)
            v = -v;
        if (v < INT32_MIN || v > INT32_MAX)
            return std::nullopt;
        return static_cast<int32_t>(v);
    }
    const int64_t v = negatief ? -static_cast<int64_t>(waarde) : static_cast<int64_t>(waarde);
    if (v < INT32_MIN || v > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(v);
}

int32_t StrToInt(std::string_view tekst)
{
    if (auto v = probeerStrToInt(tekst))
        return *v;
    throw EConvertError("'" + std::string(tekst) + "' is not a valid integer value");
}

std::string IntToStr(int64_t getal)
{
    return std::to_string(getal);
}

} // namespace kw
