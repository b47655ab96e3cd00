#include "dateconv.h"

#include "errors.h"
#include "klok.h"

#include <cmath>
#include <cstring>
#include <optional>

namespace kw {

DatumPatroon patroonUitFormaat(std::string_view f)
{
    DatumPatroon p;
    int posD = -1, posM = -1, posY = -1;
    int nD = 0, nM = 0, nY = 0;
    bool scheidingGevonden = false;
    for (size_t i = 0; i < f.size();) {
        const char ch = f[i];
        size_t j = i;
        while (j < f.size() && f[j] == ch)
            ++j;
        const int n = static_cast<int>(j - i);
        if (ch == 'd' && posD < 0) {
            posD = static_cast<int>(i);
            nD = n;
        } else if (ch == 'M' && posM < 0) {
            posM = static_cast<int>(i);
            nM = n;
        } else if (ch == 'y' && posY < 0) {
            posY = static_cast<int>(i);
            nY = n;
        } else if (!scheidingGevonden && posD + posM + posY > -3 && ch != '\'' &&
                   !((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))) {
            p.scheiding = ch;
            scheidingGevonden = true;
        }
        i = j;
    }
    if (posD < 0 || posM < 0 || posY < 0)
        return DatumPatroon{};
    if (posY < posM && posM < posD)
        p.volgorde = DatumPatroon::JaarMaandDag;
    else if (posM < posD)
        p.volgorde = DatumPatroon::MaandDagJaar;
    else
        p.volgorde = DatumPatroon::DagMaandJaar;
    p.dagTweeCijfers = nD >= 2;
    p.maandTweeCijfers = nM >= 2;
    p.jaarVierCijfers = nY != 2;
    return p;
}

bool geldigeDatum(int j, int m, int d)
{
    if (j < 1 || j > 9999 || m < 1 || m > 12 || d < 1)
        return false;
    static const int dagen[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool schrikkel = (j % 4 == 0 && j % 100 != 0) || j % 400 == 0;
    return d <= dagen[m - 1] + (m == 2 && schrikkel ? 1 : 0);
}

// Days from civil (proleptic Gregorian), shifted so that 30 December 1899 is day 0.
int dagnummer(int j, int m, int d)
{
    j -= m <= 2;
    const int era = (j >= 0 ? j : j - 399) / 400;
    const int yoe = j - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int sinds1970 = era * 146097 + doe - 719468;
    return sinds1970 + 25569;
}

void kalenderdatum(int dagnr, int &j, int &m, int &d)
{
    const int z = dagnr - 25569 + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    j = yoe + era * 400 + (m <= 2);
}

int Vandaag() { return lokaleDatum(klokNu()); }

int volledigJaar(int jaar, int aantalCijfers, int huidigJaar)
{
    if (aantalCijfers > 2)
        return jaar;
    const int basis = huidigJaar - 50;
    int j = jaar + basis / 100 * 100;
    if (j < basis)
        j += 100;
    return j;
}

namespace {

void schrijf(std::string &uit, int getal, int minCijfers)
{
    std::string s = std::to_string(getal);
    if (static_cast<int>(s.size()) < minCijfers)
        uit.append(minCijfers - s.size(), '0');
    uit += s;
}

} // namespace

std::string DateToStr(double dagnr, const DatumPatroon &p)
{
    int j, m, d;
    kalenderdatum(static_cast<int>(std::floor(dagnr)), j, m, d);
    const int jaar = p.jaarVierCijfers ? j : j % 100;
    const int jaarCijfers = p.jaarVierCijfers ? 4 : 2;
    std::string s;
    switch (p.volgorde) {
    case DatumPatroon::DagMaandJaar:
        schrijf(s, d, p.dagTweeCijfers ? 2 : 1);
        s += p.scheiding;
        schrijf(s, m, p.maandTweeCijfers ? 2 : 1);
        s += p.scheiding;
        schrijf(s, jaar, jaarCijfers);
        break;
    case DatumPatroon::MaandDagJaar:
        schrijf(s, m, p.maandTweeCijfers ? 2 : 1);
        s += p.scheiding;
        schrijf(s, d, p.dagTweeCijfers ? 2 : 1);
        s += p.scheiding;
        schrijf(s, jaar, jaarCijfers);
        break;
    case DatumPatroon::JaarMaandDag:
        schrijf(s, jaar, jaarCijfers);
        s += p.scheiding;
        schrijf(s, m, p.maandTweeCijfers ? 2 : 1);
        s += p.scheiding;
        schrijf(s, d, p.dagTweeCijfers ? 2 : 1);
        break;
    }
    return s;
}

namespace {

// The number in the digits s[van..van+n), or -1 when one of them is no digit.
int cijfers(std::string_view s, size_t van, size_t n)
{
    int waarde = 0;
    for (size_t k = van; k < van + n; ++k) {
        const unsigned d = static_cast<unsigned char>(s[k]) - unsigned('0');
        if (d > 9)
            return -1;
        waarde = waarde * 10 + static_cast<int>(d);
    }
    return waarde;
}

// The shape DateToStr writes with two-digit day and month and a four-digit year ("15-12-2026",
// "2026-12-15"), which is what nearly every stored date holds: read in one go. False when the text
// has another shape; the full reading below then decides. (Dates travel as whole day numbers here:
// handing back an optional<double> costs about as much as the reading itself.)
bool leesVasteVorm(std::string_view s, const DatumPatroon &p, int &uit)
{
    if (s.size() != 10 || p.scheiding == ' ' || (p.scheiding >= '0' && p.scheiding <= '9'))
        return false;
    int jaar, maand, dag;
    if (p.volgorde == DatumPatroon::JaarMaandDag) {
        if (s[4] != p.scheiding || s[7] != p.scheiding)
            return false;
        jaar = cijfers(s, 0, 4), maand = cijfers(s, 5, 2), dag = cijfers(s, 8, 2);
    } else {
        if (s[2] != p.scheiding || s[5] != p.scheiding)
            return false;
        const int eerste = cijfers(s, 0, 2), tweede = cijfers(s, 3, 2);
        jaar = cijfers(s, 6, 4);
        dag = p.volgorde == DatumPatroon::DagMaandJaar ? eerste : tweede;
        maand = p.volgorde == DatumPatroon::DagMaandJaar ? tweede : eerste;
    }
    if (jaar < 0 || maand < 0 || dag < 0)
        return false;
    // A four-digit year stands as it is, so only the calendar can still refuse it.
    if (!geldigeDatum(jaar, maand, dag))
        return false;
    uit = dagnummer(jaar, maand, dag);
    return true;
}

bool leesDatum(std::string_view s, const DatumPatroon &p, int huidigJaar, int &uit)
{
    if (leesVasteVorm(s, p, uit))
        return true;
    size_t i = 0;
    auto blanks = [&] {
        while (i < s.size() && s[i] == ' ')
            ++i;
    };
    int getal[3];
    int cijfers[3];
    blanks();
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            // A blank as separator may stand more than once; any other separator exactly once.
            if (i >= s.size() || s[i] != p.scheiding)
                return false;
            ++i;
            if (p.scheiding == ' ')
                blanks();
        }
        int n = 0, waarde = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            if (++n > 4)
                return false;
            waarde = waarde * 10 + (s[i] - '0');
            ++i;
        }
        if (n == 0)
            return false;
        getal[k] = waarde;
        cijfers[k] = n;
    }
    blanks();
    if (i != s.size())
        return false;

    int jaar, maand, dag, jaarCijfers;
    switch (p.volgorde) {
    case DatumPatroon::DagMaandJaar:
        dag = getal[0], maand = getal[1], jaar = getal[2], jaarCijfers = cijfers[2];
        if (cijfers[0] > 2 || cijfers[1] > 2)
            return false;
        break;
    case DatumPatroon::MaandDagJaar:
        maand = getal[0], dag = getal[1], jaar = getal[2], jaarCijfers = cijfers[2];
        if (cijfers[0] > 2 || cijfers[1] > 2)
            return false;
        break;
    default:
        jaar = getal[0], maand = getal[1], dag = getal[2], jaarCijfers = cijfers[0];
        if (cijfers[1] > 2 || cijfers[2] > 2)
            return false;
        break;
    }
    if (jaarCijfers == 3)
        return false;
    jaar = volledigJaar(jaar, jaarCijfers, huidigJaar);
    if (!geldigeDatum(jaar, maand, dag))
        return false;
    uit = dagnummer(jaar, maand, dag);
    return true;
}

} // namespace

std::optional<double> probeerStrToDate(std::string_view tekst, const DatumPatroon &p, int huidigJaar) noexcept
{
    int dag = 0;
    if (!leesDatum(tekst, p, huidigJaar, dag))
        return std::nullopt;
    return static_cast<double>(dag);
}

namespace {
constexpr size_t eersteRuimte = 256;
constexpr size_t meesteTeksten = 32768;  // beyond this many distinct dates, the rest is read each time
} // namespace

void DatumLezer::groei()
{
    std::vector<Plek> oud(m_plekken.empty() ? eersteRuimte : m_plekken.size() * 2);
    oud.swap(m_plekken);
    for (const Plek &p : oud)
        if (p.begin != 0)
            *zoek(p.begin, p.eind) = p;
}

bool DatumLezer::leesNieuw(std::string_view tekst, int &dagnr)
{
    dagnr = 0;
    const bool geldig = leesDatum(tekst, m_patroon, m_jaar, dagnr);
    uint64_t begin = 0;
    uint16_t eind = 0;
    if (tekst.size() == 10) {
        std::memcpy(&begin, tekst.data(), sizeof begin);
        std::memcpy(&eind, tekst.data() + 8, sizeof eind);
    }
    if (begin != 0 && m_aantal < meesteTeksten) {
        if ((m_aantal + 1) * 2 > m_plekken.size())
            groei();
        Plek *p = zoek(begin, eind);
        if (p->begin == 0) {
            *p = Plek{begin, eind, geldig, dagnr};
            ++m_aantal;
        }
    }
    return geldig;
}

double StrToDate(std::string_view tekst, const DatumPatroon &p, int huidigJaar)
{
    int dag = 0;
    if (leesDatum(tekst, p, huidigJaar, dag))
        return static_cast<double>(dag);
    throw EConvertError("'" + std::string(tekst) + "' is not a valid date");
}

double StrToDate(std::string_view tekst, const DatumPatroon &p)
{
    int j, m, d;
    kalenderdatum(Vandaag(), j, m, d);
    return StrToDate(tekst, p, j);
}

} // namespace kw
