#include "lesbestand.h"

#include "ansi.h"
#include "errors.h"
#include "intconv.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <span>

#include <sodium.h>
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

int32_t leesAantal(RegelLezer &lezer)
{
    const int32_t n = lezer.getal();
    if (n < 0)
        throw ERangeError("Ongeldig lesbestand: het aantal " + std::to_string(n) + " is negatief");
    return n;
}

} // namespace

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
    // differs from every text it is compared with, whatever its further bytes are (a Windows-1252 line
    // grows as it becomes UTF-8, never shrinks). The first line may begin with the byte-order mark.
    const size_t grens = std::max({g.Naam.size(), g.Wachtwoord.size(), algemeenWachtwoord.size(),
                                   size_t(crypto_pwhash_STRBYTES)}) +
                         1 + utf8Markering.size();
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
    const bool utf8 = std::string_view(regels[0]).substr(0, utf8Markering.size()) == utf8Markering;
    if (utf8) {
        regels[0].erase(0, utf8Markering.size());
    } else {
        for (std::string &r : regels)
            r = ansiNaarUtf8(r);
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

namespace {

// libsodium made ready, once, before its first use; false when it cannot be (no source of randomness).
bool sodiumKlaar() noexcept
{
    static const bool klaar = sodium_init() >= 0;
    return klaar;
}

void eisSodium()
{
    if (!sodiumKlaar())
        throw Fout("De beveiliging van wachtwoorden (libsodium) kan niet worden gestart");
}

// The password as it is hashed: the letters A..Z as a..z, every other byte as it is (an accented
// letter stays as typed). Wiped when it goes.
class Gevouwen {
public:
    explicit Gevouwen(std::string_view wachtwoord) : m_tekst(wachtwoord)
    {
        for (char &ch : m_tekst)
            if (ch >= 'A' && ch <= 'Z')
                ch = static_cast<char>(ch + ('a' - 'A'));
    }
    Gevouwen(const Gevouwen &) = delete;
    Gevouwen &operator=(const Gevouwen &) = delete;
    ~Gevouwen() { sodium_memzero(m_tekst.data(), m_tekst.size()); }
    const char *data() const noexcept { return m_tekst.data(); }
    size_t size() const noexcept { return m_tekst.size(); }

private:
    std::string m_tekst;
};

// A fingerprint of a folded password, to tell whether a hash kept in memory belongs to it. Keyed
// with a key drawn by this process alone, so that it says nothing outside it.
using Vingerafdruk = std::array<unsigned char, 32>;
Vingerafdruk vingerafdruk(const Gevouwen &w)
{
    eisSodium();
    static const std::array<unsigned char, crypto_generichash_KEYBYTES> sleutel = [] {
        std::array<unsigned char, crypto_generichash_KEYBYTES> k;
        randombytes_buf(k.data(), k.size());
        return k;
    }();
    Vingerafdruk v;
    crypto_generichash(v.data(), v.size(), reinterpret_cast<const unsigned char *>(w.data()), w.size(),
                       sleutel.data(), sleutel.size());
    return v;
}

// How every hash this program writes begins: the algorithm, its version (Argon2 1.3, written 19) and
// its costs.
const std::string &hashKop()
{
    constexpr int argon2Versie = 0x13;
    static const std::string kop = std::string(wachtwoordHashBegin) + "v=" + std::to_string(argon2Versie) +
                                   "$m=" + std::to_string(crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024) +
                                   ",t=" + std::to_string(crypto_pwhash_OPSLIMIT_INTERACTIVE) + ",p=1$";
    return kop;
}

// The hash line that last opened a lesson, and the password it opened it for: loading reads the
// owner lines twice (before reading the file, and on what was read), and verifies only once.
struct LaatsteOpening {
    std::mutex slot;
    std::string regel;
    Vingerafdruk vinger{};
};
LaatsteOpening &laatsteOpening()
{
    static LaatsteOpening l;
    return l;
}

} // namespace

bool isWachtwoordHash(std::string_view regel) noexcept
{
    if (regel.size() >= crypto_pwhash_STRBYTES || regel.find('\0') != std::string_view::npos || !sodiumKlaar())
        return false;
    try {
        if (!regel.starts_with(hashKop()))
            return false;
    } catch (...) {
        return false;
    }
    char z[crypto_pwhash_STRBYTES] = {};
    std::memcpy(z, regel.data(), regel.size());
    // libsodium reads the parts (and refuses what it cannot read) without hashing anything.
    return crypto_pwhash_argon2id_str_needs_rehash(z, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                                   crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0;
}

bool wachtwoordKlopt(std::string_view regel, std::string_view wachtwoord)
{
    if (!regel.starts_with(wachtwoordHashBegin))
        return gelijkZonderHoofdletters(regel, wachtwoord);  // a lesson saved before: the password itself
    if (!isWachtwoordHash(regel))
        return false;
    const Gevouwen w(wachtwoord);
    const Vingerafdruk v = vingerafdruk(w);
    LaatsteOpening &laatste = laatsteOpening();
    {
        const std::lock_guard slot(laatste.slot);
        if (laatste.regel == regel && laatste.vinger == v)
            return true;
    }
    char z[crypto_pwhash_STRBYTES] = {};
    std::memcpy(z, regel.data(), regel.size());
    errno = 0;
    if (crypto_pwhash_str_verify(z, w.data(), w.size()) != 0) {
        if (errno == ENOMEM)
            throw std::bad_alloc();
        return false;
    }
    const std::lock_guard slot(laatste.slot);
    laatste.regel.assign(regel);
    laatste.vinger = v;
    return true;
}

std::string maakWachtwoordHash(std::string_view wachtwoord)
{
    eisSodium();
    const Gevouwen w(wachtwoord);
    char uit[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(uit, w.data(), w.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::bad_alloc();  // its only failure: the memory of the hash
    return std::string(uit);
}

std::string wachtwoordRegel(const TGebruiker &g)
{
    if (g.Wachtwoord == algemeenWachtwoord)
        return algemeenWachtwoord;
    if (!g.Hash)
        g.Hash = std::make_shared<WachtwoordHash>();  // an identity moved from
    const Gevouwen w(g.Wachtwoord);
    const Vingerafdruk v = vingerafdruk(w);
    WachtwoordHash &h = *g.Hash;
    const std::lock_guard slot(h.slot);
    if (h.hash.empty() || h.vingerafdruk != v) {
        h.hash = maakWachtwoordHash(g.Wachtwoord);
        h.vingerafdruk = v;
    }
    return h.hash;
}

Eigenaar eigenaarControle(std::string_view naamRegel, std::string_view wachtwoordRegel, const TGebruiker &g)
{
    if (wachtwoordRegel == algemeenWachtwoord)
        return Eigenaar::Toegestaan;
    if (!gelijkZonderHoofdletters(naamRegel, g.Naam))
        return Eigenaar::AnderePersoon;
    if (!wachtwoordKlopt(wachtwoordRegel, g.Wachtwoord))
        return Eigenaar::FoutWachtwoord;
    return Eigenaar::Toegestaan;
}

Eigenaar eigenaarControle(RegelLezer &lezer, const TGebruiker &g)
{
    const std::string naam = lezer.tekst();
    const std::string wachtwoord = lezer.tekst();
    return eigenaarControle(naam, wachtwoord, g);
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

void voegRijenToe(TVragenbank &b, int32_t c, VraagRecords &&r)
{
    if (Categorie *cat = b.categorie(c))
        cat->Vragen = std::move(r);
}

VraagRecords leesRecords(RegelLezer &lezer, int32_t aantal)
{
    VraagRecords r;
    leesRecordsAan(lezer, aantal, r);
    return r;
}

void leesRecordsAan(RegelLezer &lezer, int32_t aantal, std::vector<Opgave> &vragen, const std::string &teVeel)
{
    if (aantal == 0)
        return;
    // The records are read twice. First their numbers, and the length of every text with whether it
    // holds a byte of 0x80 or above (a UTF-8 file's texts checked on the way): a line that is not
    // UTF-8 or a number that is no number ends the reading, in the order of the lines, before any
    // text is kept. Then the texts, taken at the lengths found, without looking for their ends again.
    RegelLezer vooruit = lezer;
    const auto getal = [&] {
        const std::string_view regel = vooruit.volgende();
        if (const std::optional<int32_t> g = probeerStrToInt(regel))
            return *g;
        vooruit.controleerGelezen();
        return StrToInt(vooruit.alsTekst(regel));  // throws, with the line's text
    };
    // Per text: its length, the top bit set when it holds a byte of 0x80 or above. A line too long
    // for that (a gigabyte) makes the second reading look for the line ends again.
    constexpr uint32_t hoogBit = 0x80000000u;
    std::vector<uint32_t> lengtes;
    bool lang = false;
    const auto tekst = [&] {
        bool hoog;
        const std::string_view regel = vooruit.volgende(hoog);
        if (regel.size() >= hoogBit)
            lang = true;
        if (!lang)
            lengtes.push_back(static_cast<uint32_t>(regel.size()) | (hoog ? hoogBit : 0));
    };
    std::vector<int32_t> getallen;
    for (int32_t q = 1; q <= aantal; ++q) {
        tekst();
        tekst();
        tekst();
        getallen.push_back(getal());
        getallen.push_back(getal());
        tekst();
        tekst();
    }
    vooruit.controleerGelezen();
    if (vragen.size() + static_cast<size_t>(aantal) > size_t(std::numeric_limits<int32_t>::max()))
        throw ERangeError(teVeel);
    // Every record is there, each with its two numbers in the file. Room for them, and an eighth
    // more: merging again and again into one category moves its questions only now and then.
    const size_t oud = vragen.size(), nodig = oud + static_cast<size_t>(aantal);
    if (vragen.capacity() < nodig)
        vragen.reserve(oud == 0 ? nodig : std::max(nodig, vragen.capacity() + vragen.capacity() / 8));
    vragen.resize(nodig);
    const std::span<Opgave> r(vragen.data() + oud, static_cast<size_t>(aantal));
    const int32_t *g = getallen.data();
    // Out of memory for a text: the questions that were there are left as they were.
    try {
        if (lang) {
            for (Opgave &o : r) {
                lezer.tekstIn(o.Vraag);
                lezer.tekstIn(o.Antwoord);
                lezer.tekstIn(o.HerkomstCat);
                lezer.volgende();
                lezer.volgende();
                o.Goed = *g++;
                o.Fout = *g++;
                lezer.tekstIn(o.Laatst);
                lezer.tekstIn(o.Wave);
            }
        } else {
            const uint32_t *l = lengtes.data();
            const auto neem = [&](std::string &uit) {
                const uint32_t w = *l++;
                lezer.bekendeTekstIn(uit, w & ~hoogBit, (w & hoogBit) != 0);
            };
            for (Opgave &o : r) {
                neem(o.Vraag);
                neem(o.Antwoord);
                neem(o.HerkomstCat);
                lezer.volgende();
                lezer.volgende();
                o.Goed = *g++;
                o.Fout = *g++;
                neem(o.Laatst);
                neem(o.Wave);
            }
        }
    } catch (...) {
        vragen.resize(oud);
        throw;
    }
}


void leesLesInhoud(RegelLezer &lezer, TVragenbank &b)
{
    // Nothing is sized from a count alone: the headers are read twice, first their counts, so that
    // the tables of the categories take just the room of the headers the file holds; the records of
    // each category likewise (leesRecords). The memory taken follows what the file brings.
    b.Utf8 = lezer.utf8();
    const int32_t aantCat = leesAantal(lezer);
    RegelLezer vooruit = lezer;
    for (int32_t c = 1; c <= aantCat; ++c) {
        vooruit.volgende();
        leesAantal(vooruit);
    }
    b.Categorieen.reserve(static_cast<size_t>(aantCat));
    std::vector<int32_t> aantallen;
    aantallen.reserve(static_cast<size_t>(aantCat));
    for (int32_t c = 1; c <= aantCat; ++c) {
        b.Categorieen.push_back(Categorie{lezer.tekst(), {}});
        aantallen.push_back(leesAantal(lezer));
    }
    // Headers read in full: the questions are added one category at a time, as their records are
    // read.
    for (int32_t c = 1; c <= aantCat; ++c) {
        voegRijenToe(b, c, leesRecords(lezer, aantallen[size_t(c - 1)]));
    }
    lezer.controleerGelezen();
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
}

std::string lesTekst(const TVragenbank &b)
{
    std::string alles;
    schrijfLes(b, [&](std::string_view deel) { alles += deel; });
    return alles;
}

} // namespace kw
