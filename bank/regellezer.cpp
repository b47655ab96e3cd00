#include "regellezer.h"

#include "errors.h"
#include "intconv.h"

#include <cerrno>
#include <sys/stat.h>

namespace kw {

void bestandsFout(int fout)
{
    switch (fout) {
    case ENOENT:
    case ENOTDIR:
        throw EInOutError("File not found");
    case EACCES:
    case EPERM:
        throw EInOutError("File access denied");
    case EISDIR:
        throw EInOutError("File access denied");
    case ENOSPC:
    case EFBIG:
        throw EInOutError("Disk full");
    default:
        throw EInOutError(std::string("I/O error: ") + std::strerror(fout));
    }
}

std::unique_ptr<std::FILE, Sluiter> openVoorLezen(const std::string &pad)
{
    errno = 0;
    std::unique_ptr<std::FILE, Sluiter> f(std::fopen(pad.c_str(), "rb"));
    if (!f)
        bestandsFout(errno);
    return f;
}

std::string RegelLezer::alsTekst(std::string_view regel) const
{
    if (m_utf8 || isAscii(regel))
        return std::string(regel);
    return ansiNaarUtf8(regel);
}

int32_t RegelLezer::getal()
{
    const std::string_view regel = volgende();
    if (const std::optional<int32_t> n = probeerStrToInt(regel))
        return *n;
    controleerGelezen();
    return StrToInt(alsTekst(regel));  // throws, with the line's text as the program shows texts
}

namespace {

// The message for bytes that are not UTF-8 at `fout` of a UTF-8 file, naming the line as the reader
// counts them: CR LF, a lone CR and a lone LF each end one.
[[noreturn]] void utf8Fout(std::string_view data, size_t fout)
{
    size_t regel = 1;
    for (size_t i = 0; i < fout; ++i) {
        if (data[i] == '\n' || (data[i] == '\r' && (i + 1 >= data.size() || data[i + 1] != '\n')))
            ++regel;
    }
    throw EInOutError("Ongeldig lesbestand: regel " + std::to_string(regel) + " is geen geldige UTF-8-tekst");
}

} // namespace

void RegelZoeker::laadLaatste(size_t b) noexcept
{
    unsigned char rest[64] = {};
    std::memcpy(rest, m_p + b, m_n - b);
    RegelLezer::markeer(rest, m_einden, m_hoog);
}

namespace {

// How many of eight bytes (the first in the lowest bits), beginning at a character, are well-formed
// UTF-8 of one and two bytes only: 8, or 7 when the last is the lead byte of a letter of two bytes; 0
// when they are anything else (a lead byte of three or four bytes, a fault), left to the full check.
// Of two bytes: a lead byte of C2-DF right before one of 80-BF, and every byte of 80-BF right after
// such a lead byte.
unsigned achtGoed(uint64_t acht) noexcept
{
    constexpr uint64_t hoog = 0x8080808080808080u;
    if ((acht & hoog) == 0)
        return 8;
    // Four letters of two bytes, the usual eight bytes of a text in another script.
    constexpr uint64_t vorm = 0xC0E0C0E0C0E0C0E0u, vierLetters = 0x80C080C080C080C0u;
    constexpr uint64_t leadBits = 0x001E001E001E001Eu, tel = 0x7FFF7FFF7FFF7FFFu, tekens = 0x8000800080008000u;
    if ((acht & vorm) == vierLetters && (((acht & leadBits) + tel) & tekens) == tekens)
        return 8;
    const uint64_t een = acht << 1, twee = acht << 2;
    const uint64_t vervolg = acht & ~een & hoog;       // 10xxxxxx
    uint64_t lead = acht & een & ~twee & hoog;         // 110xxxxx
    const uint64_t langer = acht & een & twee & hoog;  // 111xxxxx
    // A lead byte of C0 or C1 (an overlong form) has none of the bits 1E.
    const uint64_t bits = acht & 0x1E1E1E1E1E1E1E1Eu;
    const uint64_t nietNul = (bits + 0x7F7F7F7F7F7F7F7Fu) & hoog;
    if (langer != 0 || (lead & ~nietNul) != 0)
        return 0;
    // A lead byte last: its letter goes on past these eight.
    const unsigned n = (lead >> 63) != 0 ? 7 : 8;
    lead &= ~(uint64_t(1) << 63);
    return vervolg == (lead << 8) ? n : 0;
}

#if defined(__SSE2__)
// The same for sixteen bytes: 16, 15 (the last a lead byte of two bytes) or 0.
unsigned zestienGoed(const unsigned char *p) noexcept
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    const unsigned hoog = static_cast<unsigned>(_mm_movemask_epi8(v));
    if (hoog == 0)
        return 16;
    const auto bytes = [](int b) { return _mm_set1_epi8(static_cast<char>(b)); };
    const unsigned vervolg =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, bytes(0xC0)), bytes(0x80))));
    const unsigned lead =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, bytes(0xE0)), bytes(0xC0))));
    // C0 and C1 (overlong forms) have none of the bits 1E.
    const unsigned zonder1E =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, bytes(0x1E)), _mm_setzero_si128())));
    if (hoog != (vervolg | lead) || (lead & zonder1E) != 0)
        return 0;
    const unsigned n = (lead & 0x8000u) != 0 ? 15 : 16;
    return vervolg == ((lead << 1) & 0xFFFFu) ? n : 0;
}
#endif

} // namespace

void RegelZoeker::controleerUtf8(size_t i, size_t j) noexcept
{
    size_t x = i;
    // Eight bytes at a time while they are ASCII and letters of two bytes (the Latin letters with marks,
    // Greek, Cyrillic, Hebrew, Arabic); where they are not, one character at a time to the end or the
    // next eight. No letter goes on past j, whose byte is a line end (or the file has ended).
    while (x < j) {
#if defined(__SSE2__)
        if (x + 16 <= j) {
            if (const unsigned goed = zestienGoed(m_p + x)) {
                x += goed;
                continue;
            }
        }
#endif
        if (std::endian::native == std::endian::little && x + 8 <= j) {
            uint64_t acht;
            std::memcpy(&acht, m_p + x, 8);
            if (const unsigned goed = achtGoed(acht)) {
                x += goed;
                continue;
            }
        }
        const size_t tot = x + 8 > j ? j : x + 1;
        while (x < tot) {
            const unsigned char b = m_p[x];
            if (b < 0x80) {
                ++x;
                continue;
            }
            if (b >= 0xC2 && b <= 0xDF && x + 1 < m_n && (m_p[x + 1] & 0xC0) == 0x80) {
                x += 2;
                continue;
            }
            const size_t lengte = utf8Lengte(m_p + x, m_n - x);
            if (lengte == 0) {
                m_lezer.m_fout = x;
                return;
            }
            x += lengte;
        }
    }
}

void RegelLezer::gooiUtf8Fout() const { utf8Fout(m_data, m_fout); }

void controleerUtf8(const RegelLezer &lezer)
{
    if (!lezer.utf8())
        return;
    const size_t fout = eersteFouteUtf8(lezer.data());
    if (fout != std::string_view::npos)
        utf8Fout(lezer.data(), fout);
}

std::string leesBestand(const std::string &pad)
{
    std::unique_ptr<std::FILE, Sluiter> f = openVoorLezen(pad);
    std::string data;
    // A regular file is read straight into a string of its size; whatever else comes (a file that
    // grew meanwhile, a pipe) is appended piece by piece.
    struct stat st {};
    if (::fstat(::fileno(f.get()), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        data.resize(static_cast<size_t>(st.st_size));
        const size_t n = std::fread(data.data(), 1, data.size(), f.get());
        data.resize(n);
        if (n < static_cast<size_t>(st.st_size)) {
            if (std::ferror(f.get()))
                bestandsFout(errno ? errno : EIO);
            return data;
        }
    }
    char buf[1 << 16];
    for (;;) {
        const size_t n = std::fread(buf, 1, sizeof buf, f.get());
        data.append(buf, n);
        if (n < sizeof buf) {
            if (std::ferror(f.get()))
                bestandsFout(errno ? errno : EIO);
            break;
        }
    }
    return data;
}

} // namespace kw
