#include "ansi.h"

namespace kw {

namespace {

// Bytes 80..9F of Windows-1252.
constexpr char32_t hoog[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void schrijfUtf8(std::string &uit, char32_t c)
{
    if (c < 0x80) {
        uit += static_cast<char>(c);
    } else if (c < 0x800) {
        uit += static_cast<char>(0xC0 | (c >> 6));
        uit += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        uit += static_cast<char>(0xE0 | (c >> 12));
        uit += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        uit += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        uit += static_cast<char>(0xF0 | (c >> 18));
        uit += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        uit += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        uit += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one character at p; returns its length, or 0 when the bytes there are not UTF-8.
size_t leesUtf8(std::string_view s, size_t p, char32_t &c) noexcept
{
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = b(p);
    size_t n;
    char32_t min;
    if (b0 < 0x80) {
        c = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        n = 2, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4, c = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (p + n > s.size())
        return 0;
    for (size_t i = 1; i < n; ++i) {
        if ((b(p + i) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (b(p + i) & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return n;
}

} // namespace

char32_t ansiNaarUnicode(unsigned char b) noexcept
{
    return b >= 0x80 && b < 0xA0 ? hoog[b - 0x80] : char32_t(b);
}

std::optional<unsigned char> unicodeNaarAnsi(char32_t c) noexcept
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (int i = 0; i < 32; ++i)
        if (hoog[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

std::string ansiNaarUtf8(std::string_view ansi)
{
    std::string uit;
    uit.reserve(ansi.size() + ansi.size() / 8);
    for (const char ch : ansi)
        schrijfUtf8(uit, ansiNaarUnicode(static_cast<unsigned char>(ch)));
    return uit;
}

size_t eersteFouteUtf8(std::string_view bytes) noexcept
{
    char32_t c;
    for (size_t p = 0; p < bytes.size();) {
        const size_t n = leesUtf8(bytes, p, c);
        if (n == 0)
            return p;
        p += n;
    }
    return std::string_view::npos;
}

bool isUtf8(std::string_view bytes) noexcept
{
    return eersteFouteUtf8(bytes) == std::string_view::npos;
}

std::optional<std::string> utf8NaarAnsi(std::string_view utf8, char32_t *mis)
{
    std::string uit;
    uit.reserve(utf8.size());
    char32_t c;
    for (size_t p = 0; p < utf8.size();) {
        const size_t n = leesUtf8(utf8, p, c);
        if (n == 0) {
            if (mis)
                *mis = 0xFFFD;
            return std::nullopt;
        }
        const std::optional<unsigned char> b = unicodeNaarAnsi(c);
        if (!b) {
            if (mis)
                *mis = c;
            return std::nullopt;
        }
        uit += static_cast<char>(*b);
        p += n;
    }
    return uit;
}

} // namespace kw
