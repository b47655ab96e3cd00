#include "leerschema.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <tuple>

namespace kw {

namespace {

// A whole field as a number: digits with an optional leading '-', nothing before or after.
template <class T>
bool alsGetal(std::string_view s, T &waarde) noexcept
{
    const char *eind = s.data() + s.size();
    const auto [p, ec] = std::from_chars(s.data(), eind, waarde);
    return !s.empty() && ec == std::errc() && p == eind;
}

// A whole field as a finite decimal number ('.' as separator, an exponent allowed).
bool alsEindigGetal(std::string_view s, double &waarde) noexcept
{
    const char *eind = s.data() + s.size();
    const auto [p, ec] = std::from_chars(s.data(), eind, waarde, std::chars_format::general);
    return !s.empty() && ec == std::errc() && p == eind && std::isfinite(waarde);
}

// A field of the file as it is quoted in a message: a long one cut short.
std::string aangehaald(std::string_view s)
{
    constexpr size_t max = 40;
    std::string uit = "\"";
    uit += s.substr(0, max);
    if (s.size() > max)
        uit += "...";
    uit += '"';
    return uit;
}

std::string getal(int64_t n) { return std::to_string(n); }

std::string plaats(int32_t c, int32_t q, unsigned r)
{
    return "categorie " + getal(c) + ", vraag " + getal(q) + ", richting " + getal(r);
}

// The fields of a line, one blank between each two: every blank ends a field, so two blanks in a row
// make an empty field.
class Velden {
public:
    explicit Velden(std::string_view regel) noexcept : m_rest(regel), m_klaar(false) {}
    bool op() const noexcept { return m_klaar; }
    std::string_view volgende() noexcept
    {
        // Fields are short: a plain loop beats a library search here.
        const char *begin = m_rest.data(), *eind = begin + m_rest.size(), *p = begin;
        while (p != eind && *p != ' ')
            ++p;
        const std::string_view veld(begin, static_cast<size_t>(p - begin));
        if (p == eind) {
            m_klaar = true;
            m_rest = {};
        } else {
            m_rest = std::string_view(p + 1, static_cast<size_t>(eind - p - 1));
        }
        return veld;
    }

private:
    std::string_view m_rest;
    bool m_klaar;
};

// The value of a run of at most 19 decimal digits. Eight digits at a time where the machine's byte
// order allows: each pair, then each four, then all eight combined in one word, so that a time of
// ten digits takes no chain of ten multiplications.
uint64_t waardeVanCijfers(const char *p, const char *e) noexcept
{
    uint64_t v = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; e - p >= 8; p += 8) {
            uint64_t x;
            std::memcpy(&x, p, 8);
            x -= 0x3030303030303030u;
            x = (x * 10 + (x >> 8)) & 0x00FF00FF00FF00FFu;
            x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFFu;
            x = (x * 10000 + (x >> 32)) & 0xFFFFFFFFu;
            v = v * 100000000u + x;
        }
    }
    for (; p != e; ++p)
        v = v * 10 + static_cast<unsigned>(*p - '0');
    return v;
}

// Whether all eight bytes are decimal digits: each has 3 as its high half, and so has it plus 6 (which
// passes 9). A byte of FA or above carries into the next, but fails the test itself.
bool alleCijfers(uint64_t x) noexcept
{
    constexpr uint64_t hoog = 0xF0F0F0F0F0F0F0F0u;
    return ((x & hoog) | (((x + 0x0606060606060606u) & hoog) >> 4)) == 0x3333333333333333u;
}

class Lezer {
public:
    Lezer(std::span<const std::string_view> regels, int64_t markeringRegel, const VraagBestaat &bestaat)
        : m_regels(regels), m_eerste(markeringRegel), m_bestaat(bestaat)
    {
    }

    LeerschemaLezing lees()
    {
        LeerschemaLezing l;
        if (!leesAlles(l)) {
            l.schema = {};
            l.geschiedenissen.clear();
            l.fout = std::move(m_fout);
        }
        return l;
    }

private:
    bool fout(size_t index, std::string tekst)
    {
        m_fout = LeerschemaFout{m_eerste + static_cast<int64_t>(index), std::move(tekst)};
        return false;
    }

    // The line at `index`, or a refusal when the section ends before it.
    bool regel(size_t index, std::string_view &uit, const char *wat)
    {
        if (index >= m_regels.size())
            return fout(index, std::string("Het leerschema houdt op waar ") + wat + " staan.");
        uit = m_regels[index];
        return true;
    }

    bool leesAlles(LeerschemaLezing &l)
    {
        if (m_regels.empty() || m_regels[0] != leerschemaMarkering)
            return fout(0, "Hier begint geen leerschema: de regel moet \"" + std::string(leerschemaMarkering) +
                               "\" zijn.");
        Leerschema &s = l.schema;
        std::string_view r;

        if (!regel(1, r, "de versie moet"))
            return false;
        if (!alsGetal(r, s.versie))
            return fout(1, "De versie van het leerschema is geen getal: " + aangehaald(r) + ".");
        if (s.versie > Leerschema::huidigeVersie)
            return fout(1, "Het leerschema heeft versie " + getal(s.versie) + "; dit programma kent alleen versie " +
                               getal(Leerschema::huidigeVersie) + ".");
        if (s.versie < 1)
            return fout(1, "Het leerschema heeft geen geldige versie: " + aangehaald(r) + ".");

        if (!regel(2, r, "de gewenste retentie moet"))
            return false;
        if (!alsEindigGetal(r, s.retentie))
            return fout(2, "De gewenste retentie is geen getal: " + aangehaald(r) + ".");
        if (!(s.retentie >= Leerschema::minRetentie && s.retentie <= Leerschema::maxRetentie))
            return fout(2, "De gewenste retentie " + aangehaald(r) + " ligt niet tussen 0.70 en 0.97.");

        if (!regel(3, r, "de gewichten moeten"))
            return false;
        if (!r.empty() && !leesGewichten(r, s.gewichten))
            return false;

        if (!regel(4, r, "het aantal geschiedenisregels moet"))
            return false;
        int64_t n = 0;
        if (!alsGetal(r, n))
            return fout(4, "Het aantal geschiedenisregels is geen getal: " + aangehaald(r) + ".");
        if (n < 0)
            return fout(4, "Het aantal geschiedenisregels kan niet negatief zijn: " + aangehaald(r) + ".");

        // Sized by the lines at hand, never by the count alone.
        const size_t eersteGeschiedenis = 5;
        const size_t aanwezig = m_regels.size() - eersteGeschiedenis;
        const uint64_t aantal = static_cast<uint64_t>(n);
        l.geschiedenissen.reserve(static_cast<size_t>(std::min<uint64_t>(aantal, aanwezig)));
        for (uint64_t i = 0; i < aantal; ++i) {
            const size_t index = eersteGeschiedenis + static_cast<size_t>(std::min<uint64_t>(i, aanwezig));
            if (i >= aanwezig)
                return fout(index, "Het leerschema houdt op na " + getal(static_cast<int64_t>(i)) + " van de " +
                                       getal(n) + " geschiedenisregels.");
            if (!leesGeschiedenis(index, l.geschiedenissen))
                return false;
        }
        const size_t restBegin = eersteGeschiedenis + static_cast<size_t>(aantal);
        s.rest.assign(m_regels.begin() + static_cast<std::ptrdiff_t>(restBegin), m_regels.end());
        return true;
    }

    bool leesGewichten(std::string_view r, std::vector<double> &gewichten)
    {
        Velden velden(r);
        size_t aantal = 0;
        while (!velden.op()) {
            const std::string_view veld = velden.volgende();
            ++aantal;
            if (aantal > Leerschema::aantalGewichten)
                continue;
            double w = 0;
            if (!alsEindigGetal(veld, w))
                return fout(3, "Gewicht " + getal(static_cast<int64_t>(aantal)) + " is geen eindig getal: " +
                                   aangehaald(veld) + ".");
            gewichten.push_back(w);
        }
        if (aantal != Leerschema::aantalGewichten)
            return fout(3, "De regel met gewichten moet " + getal(Leerschema::aantalGewichten) +
                               " getallen bevatten, gescheiden door een spatie; er staan er " +
                               getal(static_cast<int64_t>(aantal)) + " op.");
        return true;
    }

    bool leesGeschiedenis(size_t index, std::vector<VraagGeschiedenis> &lijst)
    {
        int32_t c = 0, q = 0;
        unsigned richting = 0;
        if (!snelGelezen(m_regels[index], c, q, richting, m_bouwer))
            return leesGeschiedenisPrecies(index, lijst);
        if (!plaatsGoed(index, c, q, richting, lijst))
            return false;
        lijst.push_back({c, q, static_cast<uint8_t>(richting), m_bouwer.maak()});
        return true;
    }

    // A history line in the form the program writes: plain digits (no more than 19), one blank between
    // the fields, the times in order. Anything else, also what is merely spelled otherwise, is left to
    // leesGeschiedenisPrecies, which takes every form the rules allow and names what is wrong.
    static bool snelGelezen(std::string_view r, int32_t &c, int32_t &q, unsigned &richting,
                            Geschiedenis::Bouwer &herhalingen)
    {
        const char *p = r.data();
        const char *const e = p + r.size();
        uint64_t v = 0;
        const auto cijfers = [&]() noexcept {
            const char *const begin = p;
            if constexpr (std::endian::native == std::endian::little) {
                // Eight digits at once, as a time mostly begins.
                uint64_t x;
                if (e - p >= 8 && (std::memcpy(&x, p, 8), alleCijfers(x)))
                    p += 8;
            }
            while (p != e && static_cast<unsigned char>(*p - '0') < 10)
                ++p;
            if (p == begin || p - begin > 19)
                return false;
            v = waardeVanCijfers(begin, p);
            return true;
        };
        constexpr uint64_t max32 = static_cast<uint64_t>(INT32_MAX), max64 = static_cast<uint64_t>(INT64_MAX);
        if (!cijfers() || v > max32 || p == e || *p++ != ' ')
            return false;
        c = static_cast<int32_t>(v);
        if (!cijfers() || v > max32 || p == e || *p++ != ' ')
            return false;
        q = static_cast<int32_t>(v);
        if (p == e || (*p != '0' && *p != '1'))
            return false;
        richting = static_cast<unsigned>(*p++ - '0');
        if (p == e)
            return false;
        herhalingen.begin();
        while (p != e) {
            if constexpr (std::endian::native == std::endian::little) {
                // The usual review, " dddddddddd:r" with a time of ten digits (2001 to 2286), taken
                // as a whole.
                if (e - p >= 13) {
                    uint64_t a;
                    std::memcpy(&a, p + 1, 8);
                    const auto r = static_cast<unsigned char>(p[12] - '1');
                    if (p[0] == ' ' && alleCijfers(a) && static_cast<unsigned char>(p[9] - '0') < 10 &&
                        static_cast<unsigned char>(p[10] - '0') < 10 && p[11] == ':' && r < 4 &&
                        (e - p == 13 || p[13] == ' ')) {
                        const int64_t tijd = static_cast<int64_t>(waardeVanCijfers(p + 1, p + 11));
                        if (!herhalingen.voegToe({tijd, static_cast<Cijfer>(r + 1)}))
                            return false;
                        p += 13;
                        continue;
                    }
                }
            }
            if (*p++ != ' ')
                return false;
            const bool negatief = p != e && *p == '-';
            if (negatief)
                ++p;
            if (!cijfers() || v > max64 + (negatief ? 1 : 0) || p == e || *p++ != ':')
                return false;
            const int64_t tijd = static_cast<int64_t>(negatief ? ~v + 1 : v);
            if (p == e || static_cast<unsigned char>(*p - '1') > 3)
                return false;
            const auto cijfer = static_cast<Cijfer>(*p++ - '0');
            if ((p != e && *p != ' ') || !herhalingen.voegToe({tijd, cijfer}))
                return false;
        }
        return true;
    }

    // The line in the file's rules: the number of its question must exist, and it must come after the
    // line before it.
    bool plaatsGoed(size_t index, int32_t c, int32_t q, unsigned richting, const std::vector<VraagGeschiedenis> &lijst)
    {
        if (c < 1 || q < 1 || !m_bestaat(c, q))
            return fout(index, "Categorie " + getal(c) + ", vraag " + getal(q) + " bestaat niet in deze les.");
        if (!lijst.empty()) {
            const VraagGeschiedenis &v = lijst.back();
            if (std::tie(c, q, richting) <= std::make_tuple(v.cat, v.vraag, unsigned(v.richting)))
                return fout(index, "De regels staan niet op volgorde van categorie, vraag en richting: " +
                                       plaats(c, q, richting) + " komt na " + plaats(v.cat, v.vraag, v.richting) +
                                       ".");
        }
        return true;
    }

    bool leesGeschiedenisPrecies(size_t index, std::vector<VraagGeschiedenis> &lijst)
    {
        const std::string_view r = m_regels[index];
        Velden velden(r);
        int32_t c = 0, q = 0;
        unsigned richting = 0;

        std::string_view veld = velden.volgende();
        if (!alsGetal(veld, c))
            return fout(index, "Het categorienummer is geen getal: " + aangehaald(veld) + ".");
        if (velden.op())
            return fout(index, "Op de regel ontbreekt het vraagnummer.");
        veld = velden.volgende();
        if (!alsGetal(veld, q))
            return fout(index, "Het vraagnummer is geen getal: " + aangehaald(veld) + ".");
        if (velden.op())
            return fout(index, "Op de regel ontbreekt de richting.");
        veld = velden.volgende();
        if (!alsGetal(veld, richting) || richting > 1)
            return fout(index, "De richting moet 0 of 1 zijn, niet " + aangehaald(veld) + ".");

        if (!plaatsGoed(index, c, q, richting, lijst))
            return false;
        if (velden.op())
            return fout(index, "Voor " + plaats(c, q, richting) + " staat geen herhaling op de regel.");

        m_bouwer.begin();
        while (!velden.op()) {
            veld = velden.volgende();
            const int64_t nr = static_cast<int64_t>(m_bouwer.aantal()) + 1;
            size_t dubbelepunt = 0;
            while (dubbelepunt < veld.size() && veld[dubbelepunt] != ':')
                ++dubbelepunt;
            if (dubbelepunt == veld.size())
                return fout(index, "Herhaling " + getal(nr) + " is niet van de vorm tijd:cijfer: " + aangehaald(veld) +
                                       ".");
            const std::string_view tijd = veld.substr(0, dubbelepunt), cijfer = veld.substr(dubbelepunt + 1);
            Herhaling h;
            if (!alsGetal(tijd, h.tijd))
                return fout(index, "De tijd van herhaling " + getal(nr) + " is geen getal: " + aangehaald(tijd) + ".");
            unsigned w = 0;
            if (!alsGetal(cijfer, w) || w < 1 || w > 4)
                return fout(index, "Het cijfer van herhaling " + getal(nr) + " is geen getal van 1 tot 4: " +
                                       aangehaald(cijfer) + ".");
            h.cijfer = static_cast<Cijfer>(w);
            if (!m_bouwer.voegToe(h))
                return fout(index, "Herhaling " + getal(nr) + " is ouder dan herhaling " + getal(nr - 1) + ".");
        }
        lijst.push_back({c, q, static_cast<uint8_t>(richting), m_bouwer.maak()});
        return true;
    }

    std::span<const std::string_view> m_regels;
    int64_t m_eerste;
    const VraagBestaat &m_bestaat;
    std::optional<LeerschemaFout> m_fout;
    Geschiedenis::Bouwer m_bouwer; // the reviews of the line at hand, in room reused from line to line
};

template <class T>
void schrijfGetal(std::string &uit, T waarde)
{
    char buf[32];
    const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, waarde);
    uit.append(buf, p);
}

// The longest a number, the start of a history line (category, question, direction and line end) and
// a review (a blank, the time, ':' and the rating) can be when written.
constexpr size_t maxGetal = 20;
constexpr size_t maxKop = 2 * 11 + 1 + 2;
constexpr size_t maxHerhaling = 1 + maxGetal + 2;

// The digits 00 to 99 in pairs.
constexpr char paren[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                         "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                         "8081828384858687888990919293949596979899";

// Four digits of a number below 10000, leading zeros included.
char *vierCijfers(char *p, uint32_t v) noexcept
{
    std::memcpy(p, paren + 2 * (v / 100), 2);
    std::memcpy(p + 2, paren + 2 * (v % 100), 2);
    return p + 4;
}

// A time in decimal. Those from March 1973 to November 2286 (nine or ten digits) as the two leading
// digits and two groups of four: no chain of divisions through all of them.
char *schrijfTijd(char *p, int64_t tijd) noexcept
{
    if (tijd >= 100'000'000 && tijd < 10'000'000'000) {
        const auto v = static_cast<uint64_t>(tijd);
        const auto hoog = static_cast<uint32_t>(v / 100'000'000), laag = static_cast<uint32_t>(v % 100'000'000);
        if (hoog >= 10) {
            std::memcpy(p, paren + 2 * hoog, 2);
            p += 2;
        } else {
            *p++ = static_cast<char>('0' + hoog);
        }
        p = vierCijfers(p, laag / 10000);
        return vierCijfers(p, laag % 10000);
    }
    return std::to_chars(p, p + maxGetal, tijd).ptr;
}

// The shortest decimal text that reads back as the same number.
void schrijfGetal(std::string &uit, double waarde)
{
    char buf[64];
    const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, waarde);
    uit.append(buf, p);
}

} // namespace

LeerschemaLezing leesLeerschema(std::span<const std::string_view> regels, int64_t markeringRegel,
                                const VraagBestaat &bestaat)
{
    return Lezer(regels, markeringRegel, bestaat).lees();
}

std::vector<std::string_view> splitsRegels(std::string_view tekst)
{
    std::vector<std::string_view> regels;
    const char *p = tekst.data();
    const char *const eind = p + tekst.size();
    // The next LF at or after p (eind when there is none), looked for again only once p has passed it,
    // so that lines ended by lone CRs do not make every line search the rest of the text.
    const char *lf = nullptr;
    while (p != eind) {
        if (!lf || lf < p) {
            lf = static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(eind - p)));
            if (!lf)
                lf = eind;
        }
        // A CR before the LF ends the line: as CR LF right before it, or alone earlier.
        const char *cr = static_cast<const char *>(std::memchr(p, '\r', static_cast<size_t>(lf - p)));
        if (cr) {
            regels.emplace_back(p, static_cast<size_t>(cr - p));
            p = cr + 1 == lf && lf != eind ? lf + 1 : cr + 1;
        } else {
            regels.emplace_back(p, static_cast<size_t>(lf - p));
            p = lf == eind ? eind : lf + 1;
        }
    }
    return regels;
}

namespace {

// The section's bytes on their way out: gathered in a buffer of about 1 MB that is handed on whenever
// the next line might not fit.
class Uitvoer {
public:
    explicit Uitvoer(const std::function<void(std::string_view)> &uit) : m_uit(uit) {}
    // Room for `n` bytes at the end of what was gathered; `klaar` says how far they were used.
    char *ruimte(size_t n)
    {
        if (m_pos + n > m_ruimte) {
            leeg();
            if (n > m_ruimte) {
                m_ruimte = std::max(n, stuk);
                m_buf = std::make_unique<char[]>(m_ruimte);
            }
        }
        return m_buf.get() + m_pos;
    }
    void klaar(char *eind) noexcept { m_pos = static_cast<size_t>(eind - m_buf.get()); }
    void regel(std::string_view tekst)
    {
        char *p = ruimte(tekst.size() + 2);
        if (!tekst.empty())
            std::memcpy(p, tekst.data(), tekst.size());
        p += tekst.size();
        *p++ = '\r';
        *p++ = '\n';
        klaar(p);
    }
    void leeg()
    {
        if (m_pos > 0)
            m_uit(std::string_view(m_buf.get(), m_pos));
        m_pos = 0;
    }

private:
    static constexpr size_t stuk = size_t(1) << 20;
    const std::function<void(std::string_view)> &m_uit;
    std::unique_ptr<char[]> m_buf;
    size_t m_ruimte = 0;
    size_t m_pos = 0;
};

} // namespace

void schrijfLeerschema(const Leerschema &schema, const GeschiedenisWandeling &wandeling,
                       const std::function<void(std::string_view)> &uit)
{
    // First only counted (and the order checked), so that the count can come before the lines.
    int64_t aantal = 0;
    bool eerste = true;
    int32_t vc = 0, vq = 0;
    unsigned vr = 0;
    wandeling([&](int32_t c, int32_t q, uint8_t r, const Geschiedenis &g) {
        if (g.leeg())
            return;
        if (c < 1 || q < 1 || r > 1)
            throw std::invalid_argument("geschiedenis van " + plaats(c, q, r) + " kan niet in het leerschema");
        if (!eerste && std::make_tuple(c, q, unsigned(r)) <= std::make_tuple(vc, vq, vr))
            throw std::invalid_argument("geschiedenis van " + plaats(c, q, r) + " niet op volgorde");
        eerste = false;
        vc = c;
        vq = q;
        vr = r;
        ++aantal;
    });
    if (aantal == 0 && schema.standaard())
        return;
    const bool gewichtenGoed =
        schema.gewichten.empty() ||
        (schema.gewichten.size() == Leerschema::aantalGewichten &&
         std::all_of(schema.gewichten.begin(), schema.gewichten.end(), [](double w) { return std::isfinite(w); }));
    if (schema.versie != Leerschema::huidigeVersie || !gewichtenGoed ||
        !(schema.retentie >= Leerschema::minRetentie && schema.retentie <= Leerschema::maxRetentie))
        throw std::invalid_argument("leerschema met een versie, retentie of gewichten die niet terug te lezen zijn");
    for (const std::string &regel : schema.rest)
        if (regel.find_first_of("\r\n") != std::string::npos)
            throw std::invalid_argument("leerschema met een regeleinde in een bewaarde regel");

    Uitvoer u(uit);
    std::string kop;
    kop += leerschemaMarkering;
    kop += "\r\n";
    schrijfGetal(kop, schema.versie);
    kop += "\r\n";
    schrijfGetal(kop, schema.retentie);
    kop += "\r\n";
    for (size_t i = 0; i < schema.gewichten.size(); ++i) {
        if (i > 0)
            kop += ' ';
        schrijfGetal(kop, schema.gewichten[i]);
    }
    kop += "\r\n";
    schrijfGetal(kop, aantal);
    char *p = u.ruimte(kop.size());
    std::memcpy(p, kop.data(), kop.size());
    u.klaar(p + kop.size());
    u.regel({});
    wandeling([&](int32_t c, int32_t q, uint8_t r, const Geschiedenis &g) {
        if (g.leeg())
            return;
        char *p = u.ruimte(maxKop + g.aantal() * maxHerhaling);
        p = std::to_chars(p, p + maxGetal, c).ptr;
        *p++ = ' ';
        p = std::to_chars(p, p + maxGetal, q).ptr;
        *p++ = ' ';
        *p++ = r ? '1' : '0';
        for (const Herhaling h : g) {
            *p++ = ' ';
            p = schrijfTijd(p, h.tijd);
            *p++ = ':';
            *p++ = static_cast<char>('0' + static_cast<int>(h.cijfer));
        }
        *p++ = '\r';
        *p++ = '\n';
        u.klaar(p);
    });
    for (const std::string &regel : schema.rest)
        u.regel(regel);
    u.leeg();
}

void schrijfLeerschema(std::string &uit, const Leerschema &schema, const GeschiedenisWandeling &wandeling)
{
    schrijfLeerschema(schema, wandeling, [&](std::string_view deel) { uit += deel; });
}

void schrijfLeerschema(std::string &uit, const Leerschema &schema, std::span<const VraagGeschiedenis> lijst)
{
    schrijfLeerschema(uit, schema, [&](const Geef &geef) {
        for (const VraagGeschiedenis &v : lijst)
            geef(v.cat, v.vraag, v.richting, v.herhalingen);
    });
}

} // namespace kw
