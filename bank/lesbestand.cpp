#include "lesbestand.h"

#include "errors.h"
#include "intconv.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <sys/stat.h>

namespace kw {

namespace {

[[noreturn]] void bestandsFout(int fout)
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

struct Sluiter {
    void operator()(std::FILE *f) const { std::fclose(f); }
};

int32_t leesAantal(std::string_view regel)
{
    const int32_t n = StrToInt(regel);
    if (n < 0)
        throw ERangeError("Ongeldig lesbestand: het aantal " + std::to_string(n) + " is negatief");
    return n;
}

} // namespace

std::string leesBestand(const std::string &pad)
{
    errno = 0;
    std::unique_ptr<std::FILE, Sluiter> f(std::fopen(pad.c_str(), "rb"));
    if (!f)
        bestandsFout(errno);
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

Eigenaar eigenaarVanBestand(const std::string &pad, const TGebruiker &g)
{
    errno = 0;
    std::unique_ptr<std::FILE, Sluiter> f(std::fopen(pad.c_str(), "rb"));
    if (!f)
        bestandsFout(errno);
    // Of each owner line only as much is kept as can still decide the comparison: a longer line
    // differs from every text it is compared with, whatever its further bytes are.
    const size_t grens = std::max({g.Naam.size(), g.Wachtwoord.size(), algemeenWachtwoord.size()}) + 1;
    std::string regels[2];
    int regel = 0;
    bool naCr = false;  // the last byte seen ended a line with CR: an LF right after it belongs to it
    char buf[1 << 16];
    while (regel < 2) {
        const size_t n = std::fread(buf, 1, sizeof buf, f.get());
        if (n == 0) {
            if (std::ferror(f.get()))
                bestandsFout(errno ? errno : EIO);
            break;  // the file ends: a missing line reads as empty text
        }
        size_t i = 0;
        if (naCr && buf[0] == '\n')
            i = 1;
        naCr = false;
        while (i < n && regel < 2) {
            char *begin = buf + i;
            char *eind = std::find_if(begin, buf + n, [](char ch) { return ch == '\r' || ch == '\n'; });
            std::string &r = regels[regel];
            r.append(begin, std::min<size_t>(static_cast<size_t>(eind - begin), grens - std::min(grens, r.size())));
            i = static_cast<size_t>(eind - buf);
            if (i == n)
                break;  // the line goes on in the next piece
            ++regel;
            if (buf[i] == '\r') {
                if (i + 1 < n) {
                    if (buf[i + 1] == '\n')
                        ++i;
                } else {
                    naCr = true;
                }
            }
            ++i;
        }
    }
    return eigenaarControle(regels[0], regels[1], g);
}

bool gelijkZonderHoofdletters(std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z')
            x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z')
            y = static_cast<unsigned char>(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

Eigenaar eigenaarControle(std::string_view naamRegel, std::string_view wachtwoordRegel, const TGebruiker &g) noexcept
{
    if (wachtwoordRegel == algemeenWachtwoord)
        return Eigenaar::Toegestaan;
    if (!gelijkZonderHoofdletters(naamRegel, g.Naam))
        return Eigenaar::AnderePersoon;
    if (!gelijkZonderHoofdletters(wachtwoordRegel, g.Wachtwoord))
        return Eigenaar::FoutWachtwoord;
    return Eigenaar::Toegestaan;
}

const char *eigenaarMelding(Eigenaar e) noexcept
{
    switch (e) {
    case Eigenaar::AnderePersoon:
        return "Deze opgaves zijn voor iemand anders gemaakt";
    case Eigenaar::FoutWachtwoord:
        return "Het ingevoerde wachtwoord klopt niet";
    default:
        return "";
    }
}

VraagRecords leesRecords(RegelLezer &lezer, int32_t aantal)
{
    VraagRecords r;
    if (aantal == 0)
        return r;
    RegelLezer vooruit = lezer;
    r.goed.push_back(0);
    r.fout.push_back(0);
    for (int32_t q = 1; q <= aantal; ++q) {
        for (int regel = 0; regel < 3; ++regel)
            vooruit.volgende();
        r.goed.push_back(StrToInt(vooruit.volgende()));
        r.fout.push_back(StrToInt(vooruit.volgende()));
        vooruit.volgende();
        vooruit.volgende();
    }
    // Every record is there, each with its two numbers in the file. The rows keep room for an eighth
    // more, so that merging a smaller lesson into the category does not move its texts.
    const size_t n = static_cast<size_t>(aantal) + 1, ruimte = n + n / 8;
    for (auto *t : {&r.vraag, &r.antwoord, &r.herkomst, &r.laatst, &r.wave}) {
        t->reserve(ruimte);
        t->emplace_back();
    }
    r.goed.reserve(ruimte);
    r.fout.reserve(ruimte);
    r.gehad.reserve(ruimte);
    for (int32_t q = 1; q <= aantal; ++q) {
        r.vraag.emplace_back(lezer.volgende());
        r.antwoord.emplace_back(lezer.volgende());
        r.herkomst.emplace_back(lezer.volgende());
        lezer.volgende();
        lezer.volgende();
        r.laatst.emplace_back(lezer.volgende());
        r.wave.emplace_back(lezer.volgende());
    }
    r.gehad.assign(n, uint8_t(0));
    return r;
}

void leesLesInhoud(RegelLezer &lezer, TVragenbank &b)
{
    // Nothing is sized from a count alone: the headers are read twice, first their counts, so that
    // the tables of the categories take just the room of the headers the file holds; the records of
    // each category likewise (leesRecords). The memory taken follows what the file brings.
    const int32_t aantCat = leesAantal(lezer.volgende());
    RegelLezer vooruit = lezer;
    for (int32_t c = 1; c <= aantCat; ++c) {
        vooruit.volgende();
        leesAantal(vooruit.volgende());
    }
    b.CatNaam.reserve(static_cast<size_t>(aantCat) + 1);
    b.AantVragen.reserve(static_cast<size_t>(aantCat) + 1);
    for (int32_t c = 1; c <= aantCat; ++c) {
        b.CatNaam.emplace_back(lezer.volgende());
        b.AantVragen.push_back(leesAantal(lezer.volgende()));
    }
    // Headers read in full: the question rows are added one category at a time, as their records
    // are read.
    for (int32_t c = 1; c <= aantCat; ++c) {
        VraagRecords r = leesRecords(lezer, b.AantVragen[c]);
        b.Vraag.push_back(std::move(r.vraag));
        b.Antwoord.push_back(std::move(r.antwoord));
        b.HerkomstCat.push_back(std::move(r.herkomst));
        b.Goed.push_back(std::move(r.goed));
        b.Fout.push_back(std::move(r.fout));
        b.Laatst.push_back(std::move(r.laatst));
        b.Wave.push_back(std::move(r.wave));
        b.Gehad.push_back(std::move(r.gehad));
    }
    b.AantCat = aantCat;
}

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
        p.c > 0 ? "categorie " + std::to_string(p.c) + " " + aangehaald(b.CatNaam[size_t(p.c)]) : std::string();
    const std::string vraag = p.q > 0 ? "vraag " + std::to_string(p.q) + " " +
                                            aangehaald(b.Vraag[size_t(p.c)][size_t(p.q)]) + " van " + cat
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
    Schrijver(const TVragenbank &bank, const std::function<void(std::string_view)> &uit) : m_bank(bank), m_uit(uit) {}
    void tekst(const std::string &s, const Plaats &plaats)
    {
        if (s.find_first_of("\r\n") != std::string::npos)
            throw Fout(regeleindeMelding(m_bank, plaats));
        m_buf += s;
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
    std::string m_buf;
};

} // namespace

void schrijfLes(const TVragenbank &b, const std::function<void(std::string_view)> &uit)
{
    Schrijver s(b, uit);
    s.tekst(b.Gebruiker.Naam, {Plaats::Naam});
    s.tekst(b.Gebruiker.Wachtwoord, {Plaats::Wachtwoord});
    s.getal(b.AantCat);
    for (int32_t c = 1; c <= b.AantCat; ++c) {
        s.tekst(b.CatNaam[c], {Plaats::CatNaam, c});
        s.getal(b.AantVragen[c]);
    }
    for (int32_t c = 1; c <= b.AantCat; ++c) {
        if (b.AantVragen[c] == 0)
            continue;
        const auto &vraag = b.Vraag[c], &antwoord = b.Antwoord[c], &herkomst = b.HerkomstCat[c],
                   &laatst = b.Laatst[c], &wave = b.Wave[c];
        const auto &goed = b.Goed[c], &fout = b.Fout[c];
        for (int32_t q = 1; q <= b.AantVragen[c]; ++q) {
            s.tekst(vraag[q], {Plaats::Vraag, c, q});
            s.tekst(antwoord[q], {Plaats::Antwoord, c, q});
            s.tekst(herkomst[q], {Plaats::HerkomstCat, c, q});
            s.getal(goed[q]);
            s.getal(fout[q]);
            s.tekst(laatst[q], {Plaats::Laatst, c, q});
            s.tekst(wave[q], {Plaats::Wave, c, q});
        }
    }
    s.klaar();
}

std::string lesTekst(const TVragenbank &b)
{
    std::string alles;
    schrijfLes(b, [&](std::string_view deel) { alles += deel; });
    return alles;
}

} // namespace kw
