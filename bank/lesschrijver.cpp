#include "lesbestand.h"

#include "ansi.h"
#include "errors.h"
#include "intconv.h"

#include <algorithm>

namespace kw {

namespace {

// Where a text of the lesson stands, for the message when it cannot be written.
struct Plaats {
    enum Veld { Naam, Wachtwoord, CatNaam, Vraag, Antwoord, HerkomstCat, Laatst, Wave } veld;
    int32_t c = 0;
    int32_t q = 0;
};

// A text as it may be quoted in a message: its line breaks shown as blanks.
std::string aangehaald(std::string s)
{
    for (char &ch : s)
        if (ch == '\r' || ch == '\n')
            ch = ' ';
    return "\"" + s + "\"";
}

std::string regeleindeMelding(const TVragenbank &b, const Plaats &p)
{
    const std::string slot = " bevat een regeleinde en kan niet in een lesbestand worden bewaard";
    const std::string cat =
        p.c > 0 ? "categorie " + std::to_string(p.c) + " " + aangehaald(b.CatNaam(p.c)) : std::string();
    const std::string vraag = p.q > 0 ? "vraag " + std::to_string(p.q) + " " +
                                            aangehaald(b.opgave(p.c, p.q) ? b.opgave(p.c, p.q)->Vraag : std::string()) + " van " + cat
                                      : std::string();
    switch (p.veld) {
    case Plaats::Naam:
        return "De naam van de gebruiker" + slot;
    case Plaats::Wachtwoord:
        return "Het wachtwoord van de gebruiker" + slot;
    case Plaats::CatNaam:
        return "De naam van " + cat + slot;
    case Plaats::Vraag:
        return "De tekst van " + vraag + slot;
    case Plaats::Antwoord:
        return "Het antwoord op " + vraag + slot;
    case Plaats::HerkomstCat:
        return "De herkomst van " + vraag + slot;
    case Plaats::Laatst:
        return "De datum van " + vraag + slot;
    case Plaats::Wave:
        return "Het geluidsbestand van " + vraag + slot;
    }
    return "Een tekst" + slot;
}

class Schrijver {
public:
    // The buffer grows as it fills (a small lesson takes little memory) and is handed on in pieces of
    // about 1 MB.
    Schrijver(const TVragenbank &bank, const std::function<void(std::string_view)> &uit, bool utf8)
        : m_bank(bank), m_uit(uit), m_utf8(utf8)
    {
        if (utf8)
            m_buf += utf8Markering;
    }
    void tekst(const std::string &s, const Plaats &plaats)
    {
        // One look at every byte: a line break is refused, and only a text with a byte of 0x80 or
        // above needs converting to Windows-1252.
        unsigned char alle = 0;
        bool regeleinde = false;
        for (const char ch : s) {
            alle |= static_cast<unsigned char>(ch);
            regeleinde |= ch == '\r' || ch == '\n';
        }
        if (regeleinde)
            throw Fout(regeleindeMelding(m_bank, plaats));
        if (m_utf8 || alle < 0x80)
            m_buf += s;
        else
            naarAnsiToe(s, m_buf);
        m_buf += "\r\n";
        leeg();
    }
    void getal(int64_t n)
    {
        m_buf += std::to_string(n);
        m_buf += "\r\n";
        leeg();
    }
    void klaar()
    {
        if (!m_buf.empty())
            m_uit(m_buf);
        m_buf.clear();
    }

private:
    void leeg()
    {
        if (m_buf.size() >= (1 << 20) - 4096) {
            m_uit(m_buf);
            m_buf.clear();
        }
    }
    const TVragenbank &m_bank;
    const std::function<void(std::string_view)> &m_uit;
    const bool m_utf8;
    std::string m_buf;
};

// Calls f on every text the file holds.
template <class F>
bool alleTeksten(const TVragenbank &b, F f)
{
    // The password line is a hash or "-algemeen-": ASCII either way.
    if (!f(b.Gebruiker.Naam))
        return false;
    for (const Categorie &cat : b.Categorieen)
        if (!f(cat.Naam))
            return false;
    for (const Categorie &cat : b.Categorieen)
        for (const Opgave &o : cat.Vragen)
            if (!f(o.Vraag) || !f(o.Antwoord) || !f(o.HerkomstCat) || !f(o.Laatst) || !f(o.Wave))
                return false;
    return true;
}

} // namespace

bool lesInUtf8(const TVragenbank &b)
{
    if (b.Utf8)
        return true;
    // "ï»¿" in UTF-8: in Windows-1252 the bytes of the byte-order mark.
    if (std::string_view(b.Gebruiker.Naam).substr(0, 6) == "\xC3\xAF\xC2\xBB\xC2\xBF")
        return true;
    return !alleTeksten(b, [](const std::string &t) {
        unsigned char alle = 0;
        for (const char ch : t)
            alle |= static_cast<unsigned char>(ch);
        return alle < 0x80 || pastInAnsi(t);
    });
}

void schrijfLes(const TVragenbank &b, const std::function<void(std::string_view)> &uit)
{
    Schrijver s(b, uit, lesInUtf8(b));
    s.tekst(b.Gebruiker.Naam, {Plaats::Naam});
    s.tekst(wachtwoordRegel(b.Gebruiker), {Plaats::Wachtwoord});
    s.getal(b.AantCat());
    for (int32_t c = 1; c <= b.AantCat(); ++c) {
        s.tekst(b.CatNaam(c), {Plaats::CatNaam, c});
        s.getal(b.AantVragen(c));
    }
    for (int32_t c = 1; c <= b.AantCat(); ++c) {
        int32_t q = 0;
        for (const Opgave &o : b.categorie(c)->Vragen) {
            ++q;
            s.tekst(o.Vraag, {Plaats::Vraag, c, q});
            s.tekst(o.Antwoord, {Plaats::Antwoord, c, q});
            s.tekst(o.HerkomstCat, {Plaats::HerkomstCat, c, q});
            s.getal(o.Goed);
            s.getal(o.Fout);
            s.tekst(o.Laatst, {Plaats::Laatst, c, q});
            s.tekst(o.Wave, {Plaats::Wave, c, q});
        }
    }
    s.klaar();
    // The schedule after the last question, where a reader of the questions alone stops; nothing at
    // all for a lesson without reviews and with the default schedule.
    schrijfLeerschema(
        b.Schema,
        [&b](const Geef &geef) {
            for (int32_t c = 1; c <= b.AantCat(); ++c) {
                int32_t q = 0;
                for (const Opgave &o : b.Categorieen[size_t(c - 1)].Vragen) {
                    ++q;
                    for (uint8_t r = 0; r < 2; ++r)
                        if (!o.Herhalingen[r].leeg())
                            geef(c, q, r, o.Herhalingen[r]);
                }
            }
        },
        uit);
}

std::string lesTekst(const TVragenbank &b)
{
    std::string alles;
    schrijfLes(b, [&](std::string_view deel) { alles += deel; });
    return alles;
}

} // namespace kw
