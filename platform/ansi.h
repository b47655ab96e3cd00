#pragma once
// The Windows-1252 code page without Qt: for the rules that read and write texts in other encodings
// (word lists in UTF-8). The five bytes the code page leaves undefined (81 8D 8F 90 9D) stand for the
// control characters of the same number, so every byte survives the way there and back.
#include <optional>
#include <string>
#include <string_view>

namespace kw {

// The character a byte stands for.
char32_t ansiNaarUnicode(unsigned char b) noexcept;
// The byte of a character, or nothing when the code page cannot hold it.
std::optional<unsigned char> unicodeNaarAnsi(char32_t c) noexcept;

// Windows-1252 bytes as UTF-8.
std::string ansiNaarUtf8(std::string_view ansi);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool isUtf8(std::string_view bytes) noexcept;
// The place of the first byte where the bytes stop being well-formed UTF-8, or npos when they are.
size_t eersteFouteUtf8(std::string_view bytes) noexcept;

// Well-formed UTF-8 as Windows-1252 bytes. On a character the code page cannot hold, returns
// nothing and sets *mis (when given) to that character.
std::optional<std::string> utf8NaarAnsi(std::string_view utf8, char32_t *mis = nullptr);

} // namespace kw
