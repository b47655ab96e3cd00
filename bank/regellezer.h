#pragma once
// The line scanner of lesson files: a file's lines one after the other, as texts of the program
// (UTF-8) whether the file is UTF-8 or Windows-1252. Lines end with CR LF; a lone CR or a lone LF
// also ends a line; a line missing because the file ends early reads as empty text.
#include "ansi.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kw {

// The whole file as bytes. Throws EInOutError("File not found" / "File access denied" / ...).
std::string leesBestand(const std::string &pad);
// The EInOutError of reading a file that failed with this errno value.
[[noreturn]] void bestandsFout(int fout);
// The file at `pad` opened for reading. Throws EInOutError as leesBestand does.
struct Sluiter {
    void operator()(std::FILE *f) const { std::fclose(f); }
};
std::unique_ptr<std::FILE, Sluiter> openVoorLezen(const std::string &pad);

// The UTF-8 byte-order mark.
inline constexpr std::string_view utf8Markering = "\xEF\xBB\xBF";

class RegelLezer {
public:
    // The bytes of a lesson file; its byte-order mark, when it has one, is not part of its first line.
    explicit RegelLezer(std::string_view data)
        : m_utf8(data.substr(0, utf8Markering.size()) == utf8Markering),
          m_data(m_utf8 ? data.substr(utf8Markering.size()) : data)
    {
    }
    // Whether the file is UTF-8 (it begins with the byte-order mark).
    bool utf8() const noexcept { return m_utf8; }
    // The next line without its line end; empty text once the file has ended. In a UTF-8 file the
    // line's bytes are checked as they are passed (see tekst).
    std::string_view volgende() noexcept
    {
        bool hoog;
        return scan(hoog);
    }
    // The next line as a text of the program (UTF-8): a line of a Windows-1252 file is converted, a
    // line of a UTF-8 file taken as it is. Throws EInOutError naming the line ("Ongeldig lesbestand:
    // regel 12 is geen geldige UTF-8-tekst") once a line of a UTF-8 file read so far was not UTF-8.
    std::string tekst()
    {
        bool hoog;
        const std::string_view regel = scan(hoog);
        if (m_fout != std::string_view::npos)
            gooiUtf8Fout();
        if (hoog && !m_utf8)
            return ansiNaarUtf8(regel);
        return std::string(regel);
    }
    // The next line as a whole number (StrToInt); throws EConvertError naming the line's text.
    int32_t getal();
    // A line of this file as a text of the program.
    std::string alsTekst(std::string_view regel) const;
    bool opEinde() const noexcept { return m_pos >= m_data.size(); }
    size_t resterend() const noexcept { return m_data.size() - m_pos; }
    // Position in the data, for readers that read a number out of the middle of a line.
    size_t positie() const noexcept { return m_pos; }
    void zetPositie(size_t pos) noexcept { m_pos = pos; }
    std::string_view data() const noexcept { return m_data; }
    // The EInOutError of tekst() when a line read so far was not UTF-8.
    void controleerGelezen() const
    {
        if (m_fout != std::string_view::npos)
            gooiUtf8Fout();
    }
private:
    friend class RegelZoeker;
    // The marks of 64 bytes: a bit for each that is CR or LF, and one for each of 0x80 or above.
    static void markeer(const unsigned char *p, uint64_t &einden, uint64_t &hoog) noexcept
    {
#if defined(__SSE2__)
        const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
        uint64_t e = 0, h = 0;
        for (int t = 0; t < 4; ++t) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * t));
            const __m128i eind = _mm_or_si128(_mm_cmpeq_epi8(a, lf), _mm_cmpeq_epi8(a, cr));
            e |= uint64_t(static_cast<uint16_t>(_mm_movemask_epi8(eind))) << (16 * t);
            h |= uint64_t(static_cast<uint16_t>(_mm_movemask_epi8(a))) << (16 * t);
        }
        einden = e;
        hoog = h;
#else
        uint64_t e = 0, h = 0;
        for (int t = 0; t < 64; ++t) {
            e |= uint64_t(p[t] == '\r' || p[t] == '\n') << t;
            h |= uint64_t(p[t] >> 7) << t;
        }
        einden = e;
        hoog = h;
#endif
    }
    // The next line; `hoog` tells whether it holds a byte of 0x80 or above. In a UTF-8 file every such
    // byte is checked on the way, and the first that is not part of well-formed UTF-8 is kept.
    std::string_view scan(bool &hoog) noexcept
    {
        const size_t n = m_data.size();
        const size_t i = m_pos;
        hoog = false;
        if (i >= n)
            return {};
        const auto *p = reinterpret_cast<const unsigned char *>(m_data.data());
        size_t j = i;
        if (!m_utf8) {
            // Eight bytes at a time: the first CR or LF among them ends the line; the bytes passed are
            // ORed together for `hoog`.
            uint64_t alle = 0;
            for (uint64_t acht; std::endian::native == std::endian::little && j + 8 <= n; j += 8) {
                std::memcpy(&acht, p + j, 8);
                if (const uint64_t einde = regeleinden(acht)) {
                    const size_t k = static_cast<size_t>(std::countr_zero(einde)) / 8;
                    if (k > 0)
                        alle |= acht & (~uint64_t(0) >> (64 - 8 * k));  // the bytes before the line end
                    j += k;
                    break;
                }
                alle |= acht;
            }
            unsigned char rest = 0;
            while (j < n && p[j] != '\r' && p[j] != '\n')
                rest |= p[j++];
            hoog = (alle & 0x8080808080808080u) != 0 || rest >= 0x80;
        } else {
            // Plain ASCII eight bytes at a time from the start of the line, as long as no line end and
            // no byte of 0x80 or above comes; from there byte by byte (a line of another script has
            // such bytes all along).
            for (uint64_t acht; std::endian::native == std::endian::little && j + 8 <= n; j += 8) {
                std::memcpy(&acht, p + j, 8);
                if ((acht & 0x8080808080808080u) != 0 || regeleinden(acht) != 0)
                    break;
            }
            while (j < n) {
                const unsigned char b = p[j];
                if (b < 0x80) {
                    if (b == '\r' || b == '\n')
                        break;
                    ++j;
                    continue;
                }
                hoog = true;
                const size_t lengte = utf8Lengte(p + j, n - j);
                if (lengte == 0 && m_fout == std::string_view::npos)
                    m_fout = j;
                j += lengte == 0 ? 1 : lengte;
            }
        }
        const std::string_view regel(m_data.data() + i, j - i);
        if (j < n && p[j] == '\r' && j + 1 < n && p[j + 1] == '\n')
            j += 2;
        else if (j < n)
            ++j;
        m_pos = j;
        return regel;
    }
    [[noreturn]] void gooiUtf8Fout() const;

    // Eight bytes (the first in the lowest bits) with the high bit set of each that is CR or LF: a byte
    // is 0 after the XOR exactly when it was. Above the first such byte a bit may be set wrongly (by
    // the borrow), never below it, so the lowest set bit is exact.
    static uint64_t regeleinden(uint64_t acht) noexcept
    {
        constexpr uint64_t een = 0x0101010101010101u, hoog = 0x8080808080808080u;
        const uint64_t lf = acht ^ (een * '\n'), cr = acht ^ (een * '\r');
        return (((lf - een) & ~lf) | ((cr - een) & ~cr)) & hoog;
    }
    bool m_utf8;
    std::string_view m_data;
    size_t m_pos = 0;
    size_t m_fout = std::string_view::npos;  // the first byte read that is not UTF-8, in a UTF-8 file
};

// The lines of a reader from its position on, as its volgende gives them, for reading many lines
// in a row: the line ends are looked for 64 bytes at a time, so that a line costs about as much as its
// bytes, not a loop of its own. A UTF-8 file's bytes are checked in stretches, at controleerTot, which
// keeps the first fault in the reader as volgende would have (for its controleerGelezen); the reader
// itself moves on to the position reached at klaar().
class RegelZoeker {
public:
    explicit RegelZoeker(RegelLezer &lezer) noexcept
        : m_lezer(lezer),
          m_p(reinterpret_cast<const unsigned char *>(lezer.m_data.data())),
          m_n(lezer.m_data.size()),
          m_pos(lezer.m_pos)
    {
    }
    // The next line without its line end; `hoog` whether it holds a byte of 0x80 or above, `einde`
    // the length of its line end: 2 for CR LF, 1 for a lone CR or LF, 0 at the file's end.
    std::string_view volgende(bool &hoog, size_t &einde) noexcept
    {
        const size_t i = m_pos;
        if (i >= m_n) {
            hoog = false;
            einde = 0;
            return {};
        }
        size_t b = i & ~size_t(63);
        laad(b);
        uint64_t vanaf = ~uint64_t(0) << (i - b);
        uint64_t m = m_einden & vanaf;
        bool h = false;
        size_t j;
        for (;;) {
            if (m != 0) {
                const unsigned k = static_cast<unsigned>(std::countr_zero(m));
                j = b + k;
                h = h || (m_hoog & vanaf & ((uint64_t(1) << k) - 1)) != 0;
                break;
            }
            h = h || (m_hoog & vanaf) != 0;
            b += 64;
            if (b >= m_n) {
                j = m_n;
                break;
            }
            laad(b);
            vanaf = ~uint64_t(0);
            m = m_einden;
        }
        if (j >= m_n)
            einde = 0;
        else if (m_p[j] == '\r' && j + 1 < m_n && m_p[j + 1] == '\n')
            einde = 2;
        else
            einde = 1;
        m_pos = j + einde;
        hoog = h;
        return std::string_view(reinterpret_cast<const char *>(m_p) + i, j - i);
    }
    size_t positie() const noexcept { return m_pos; }
    // In a UTF-8 file, checks the bytes from where the last check ended (at first the reader's
    // position) up to `eind`, a line's start or the file's end.
    void controleerTot(size_t eind) noexcept
    {
        if (m_lezer.m_utf8 && m_lezer.m_fout == std::string_view::npos && m_gecontroleerd < eind)
            controleerUtf8(m_gecontroleerd, eind);
        m_gecontroleerd = std::max(m_gecontroleerd, eind);
    }
    // The reader moved on to where these lines got.
    void klaar() noexcept { m_lezer.m_pos = m_pos; }

private:
    // The marks of the block of 64 bytes at b; the last block is filled up with bytes that are neither
    // a line end nor high.
    void laad(size_t b) noexcept
    {
        if (b == m_blok)
            return;
        m_blok = b;
        if (b + 64 <= m_n)
            RegelLezer::markeer(m_p + b, m_einden, m_hoog);
        else
            laadLaatste(b);
    }
    void laadLaatste(size_t b) noexcept;
    // Keeps the first byte of i..j that is not part of well-formed UTF-8, as RegelLezer::volgende does;
    // i is a line's start, j one too or the file's end.
    void controleerUtf8(size_t i, size_t j) noexcept;

    RegelLezer &m_lezer;
    const unsigned char *m_p;
    size_t m_n;
    size_t m_pos;
    size_t m_gecontroleerd = m_pos;
    size_t m_blok = SIZE_MAX;  // the block whose marks are in m_einden and m_hoog
    uint64_t m_einden = 0, m_hoog = 0;
};

// For a UTF-8 file: refuses it, before anything of it is used, when a byte sequence anywhere in it is
// not UTF-8 (the EInOutError of RegelLezer::tekst). Nothing for a Windows-1252 file, where every byte
// is a character.
void controleerUtf8(const RegelLezer &lezer);

} // namespace kw
