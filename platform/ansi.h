#pragma once
// Texts without Qt. The program keeps every text as UTF-8; files in the Windows-1252 code page (the
// lessons of before, word lists, text in metafiles) are turned into UTF-8 as they are read and back as
// they are written. The five bytes the code page leaves undefined (81 8D 8F 90 9D) stand for the
// control characters of the same number, so every byte survives the way there and back.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kw {

// The character a byte stands for.
char32_t ansiNaarUnicode(unsigned char b) noexcept;
// The byte of a character, or nothing when the code page cannot hold it.
std::optional<unsigned char> unicodeNaarAnsi(char32_t c) noexcept;

// Whether every byte is below 0x80: such a text is the same in both encodings.
bool isAscii(std::string_view bytes) noexcept;

// Windows-1252 bytes as UTF-8 (appended to `uit`, or returned).
void ansiNaarUtf8(std::string_view ansi, std::string &uit);
std::string ansiNaarUtf8(std::string_view ansi);

// The length of the well-formed UTF-8 sequence at p (of `rest` bytes) that begins with a byte of
// 0x80 or above, or 0 when the bytes there are not one: the sequences of the Unicode standard
// (table 3-7), checked without working out the character.
inline size_t utf8Lengte(const unsigned char *p, size_t rest) noexcept
{
    const unsigned char b = p[0];
    const auto vervolg = [](unsigned char c) { return (c & 0xC0) == 0x80; };
    if (b >= 0xC2 && b <= 0xDF)
        return rest >= 2 && vervolg(p[1]) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        if (rest < 3)
            return 0;
        const unsigned char b1 = p[1];
        const bool goed = b == 0xE0 ? (b1 >= 0xA0 && b1 <= 0xBF) : b == 0xED ? (b1 >= 0x80 && b1 <= 0x9F) : vervolg(b1);
        return goed && vervolg(p[2]) ? 3 : 0;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        if (rest < 4)
            return 0;
        const unsigned char b1 = p[1];
        const bool goed = b == 0xF0 ? (b1 >= 0x90 && b1 <= 0xBF) : b == 0xF4 ? (b1 >= 0x80 && b1 <= 0x8F) : vervolg(b1);
        return goed && vervolg(p[2]) && vervolg(p[3]) ? 4 : 0;
    }
    return 0;
}

// The place of the first byte where the bytes stop being well-formed UTF-8 (an overlong form, a
// surrogate, anything past U+10FFFF or cut short counts as not well-formed), or npos when they are.
size_t eersteFouteUtf8(std::string_view bytes) noexcept;
// Whether the bytes are well-formed UTF-8.
inline bool isUtf8(std::string_view bytes) noexcept { return eersteFouteUtf8(bytes) == std::string_view::npos; }

// Whether well-formed UTF-8 holds only characters that Windows-1252 has.
bool pastInAnsi(std::string_view utf8) noexcept;
// Appends the Windows-1252 bytes of a text that pastInAnsi accepts.
void naarAnsiToe(std::string_view utf8, std::string &uit);

// Well-formed UTF-8 as Windows-1252 bytes. On a character the code page cannot hold, returns
// nothing and sets *mis (when given) to that character.
std::optional<std::string> utf8NaarAnsi(std::string_view utf8, char32_t *mis = nullptr);

// The text in Unicode normalisation form C (composed: "e" followed by a combining acute accent becomes
// one "é"). Text that is not well-formed UTF-8 comes back as it is.
std::string nfc(std::string_view utf8);

} // namespace kw
