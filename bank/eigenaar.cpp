#include "eigenaar.h"

#include "errors.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <new>

#include <sodium.h>

namespace kw {

Eigenaar eigenaarVanBestand(const std::string &pad, const TGebruiker &g)
{
    std::unique_ptr<std::FILE, Sluiter> f = openVoorLezen(pad);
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

} // namespace kw
