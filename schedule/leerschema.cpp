#include "leerschema.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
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
        const void *blank = std::memchr(m_rest.data(), ' ', m_rest.size());
        if (!blank) {
            m_klaar = true;
            return m_rest;
        }
        const size_t n = static_cast<size_t>(static_cast<const char *>(blank) - m_rest.data());
        const std::string_view veld = m_rest.substr(0, n);
        m_rest.remove_prefix(n + 1);
        return veld;
    }

private:
    std::string_view m_rest;
    bool m_klaar;
};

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
            return fout(index, std::string("Het leerschema houdt op waar ") + wat + " moet staan.");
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

        if (!regel(1, r, "de versie"))
            return false;
        if (!alsGetal(r, s.versie))
            return fout(1, "De versie van het leerschema is geen getal: " + aangehaald(r) + ".");
        if (s.versie > Leerschema::huidigeVersie)
            return fout(1, "Het leerschema heeft versie " + getal(s.versie) + "; dit programma kent alleen versie " +
                               getal(Leerschema::huidigeVersie) + ".");
        if (s.versie < 1)
            return fout(1, "Het leerschema heeft geen geldige versie: " + aangehaald(r) + ".");

        if (!regel(2, r, "de gewenste retentie"))
            return false;
        if (!alsEindigGetal(r, s.retentie))
            return fout(2, "De gewenste retentie is geen getal: " + aangehaald(r) + ".");
        if (!(s.retentie >= Leerschema::minRetentie && s.retentie <= Leerschema::maxRetentie))
            return fout(2, "De gewenste retentie " + aangehaald(r) + " ligt niet tussen 0.70 en 0.97.");

        if (!regel(3, r, "de gewichten"))
            return false;
        if (!r.empty() && !leesGewichten(r, s.gewichten))
            return false;

        if (!regel(4, r, "het aantal geschiedenisregels"))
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
                               " getallen houden, gescheiden door een spatie; hij houdt er " +
                               getal(static_cast<int64_t>(aantal)) + ".");
        return true;
    }

    bool leesGeschiedenis(size_t index, std::vector<VraagGeschiedenis> &lijst)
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

        if (c < 1 || q < 1 || !m_bestaat(c, q))
            return fout(index, "Categorie " + getal(c) + ", vraag " + getal(q) + " bestaat niet in deze les.");
        if (!lijst.empty()) {
            const VraagGeschiedenis &v = lijst.back();
            if (std::tie(c, q, richting) <= std::make_tuple(v.cat, v.vraag, unsigned(v.richting)))
                return fout(index, "De regels staan niet op volgorde van categorie, vraag en richting: " +
                                       plaats(c, q, richting) + " komt na " + plaats(v.cat, v.vraag, v.richting) +
                                       ".");
        }
        if (velden.op())
            return fout(index, "Voor " + plaats(c, q, richting) + " staat geen herhaling op de regel.");

        m_herhalingen.clear();
        while (!velden.op()) {
            veld = velden.volgende();
            const int64_t nr = static_cast<int64_t>(m_herhalingen.size()) + 1;
            const size_t dubbelepunt = veld.find(':');
            if (dubbelepunt == std::string_view::npos)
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
            if (!m_herhalingen.empty() && h.tijd < m_herhalingen.back().tijd)
                return fout(index, "Herhaling " + getal(nr) + " is ouder dan herhaling " + getal(nr - 1) + ".");
            m_herhalingen.push_back(h);
        }
        lijst.push_back({c, q, static_cast<uint8_t>(richting), Geschiedenis(m_herhalingen)});
        return true;
    }

    std::span<const std::string_view> m_regels;
    int64_t m_eerste;
    const VraagBestaat &m_bestaat;
    std::optional<LeerschemaFout> m_fout;
    std::vector<Herhaling> m_herhalingen; // the reviews of the line at hand, reused from line to line
};

template <class T>
void schrijfGetal(std::string &uit, T waarde)
{
    char buf[32];
    const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, waarde);
    uit.append(buf, p);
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
    size_t i = 0;
    const size_t n = tekst.size();
    while (i < n) {
        size_t j = tekst.find_first_of("\r\n", i);
        if (j == std::string_view::npos)
            j = n;
        regels.push_back(tekst.substr(i, j - i));
        if (j < n && tekst[j] == '\r' && j + 1 < n && tekst[j + 1] == '\n')
            i = j + 2;
        else
            i = j + 1;
    }
    return regels;
}

void schrijfLeerschema(std::string &uit, const Leerschema &schema, const GeschiedenisWandeling &wandeling)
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

    uit += leerschemaMarkering;
    uit += "\r\n";
    schrijfGetal(uit, schema.versie);
    uit += "\r\n";
    schrijfGetal(uit, schema.retentie);
    uit += "\r\n";
    for (size_t i = 0; i < schema.gewichten.size(); ++i) {
        if (i > 0)
            uit += ' ';
        schrijfGetal(uit, schema.gewichten[i]);
    }
    uit += "\r\n";
    schrijfGetal(uit, aantal);
    uit += "\r\n";
    wandeling([&](int32_t c, int32_t q, uint8_t r, const Geschiedenis &g) {
        if (g.leeg())
            return;
        schrijfGetal(uit, c);
        uit += ' ';
        schrijfGetal(uit, q);
        uit += ' ';
        uit += r ? '1' : '0';
        for (const Herhaling h : g) {
            uit += ' ';
            schrijfGetal(uit, h.tijd);
            uit += ':';
            uit += static_cast<char>('0' + static_cast<int>(h.cijfer));
        }
        uit += "\r\n";
    });
    for (const std::string &regel : schema.rest) {
        uit += regel;
        uit += "\r\n";
    }
}

void schrijfLeerschema(std::string &uit, const Leerschema &schema, std::span<const VraagGeschiedenis> lijst)
{
    schrijfLeerschema(uit, schema, [&](const Geef &geef) {
        for (const VraagGeschiedenis &v : lijst)
            geef(v.cat, v.vraag, v.richting, v.herhalingen);
    });
}

} // namespace kw
