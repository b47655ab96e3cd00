#pragma once
// Dates as the program keeps them: a day count from 30 December 1899 (day 0), written as text in the
// system's short date format. The format itself is handed in as a pattern, so these rules need no Qt.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw {

struct DatumPatroon {
    enum Volgorde { DagMaandJaar, MaandDagJaar, JaarMaandDag };
    Volgorde volgorde = DagMaandJaar;
    char scheiding = '-';
    bool dagTweeCijfers = true;    // "dd": 05 rather than 5
    bool maandTweeCijfers = true;  // "MM"
    bool jaarVierCijfers = true;   // "yyyy" rather than "yy"
    bool operator==(const DatumPatroon &) const = default;
};

// The pattern of a locale's short date format in Qt's notation ("dd-MM-yyyy", "d MMM yyyy", "M/d/yy").
// Month names ("MMM") are written as month numbers: the program's dates are always all digits.
DatumPatroon patroonUitFormaat(std::string_view formaat);

// Day count of a calendar date; the date must be valid (see geldigeDatum).
int dagnummer(int jaar, int maand, int dag);
bool geldigeDatum(int jaar, int maand, int dag);
void kalenderdatum(int dagnr, int &jaar, int &maand, int &dag);

// Today's day count: the local date of the program's clock (klok.h).
int Vandaag();

// A two-digit year is read in the window of 50 years around the current year: with 2026 as current
// year, 76..99 are 1976..1999 and 00..75 are 2000..2075. A year of three or four digits is taken as it
// stands.
int volledigJaar(int jaar, int aantalCijfers, int huidigJaar);

std::string DateToStr(double dagnr, const DatumPatroon &p);

// The date a text holds, as StrToDate reads it, or nothing when it holds none. For rules that read
// many dates and must go on after one that cannot be read.
std::optional<double> probeerStrToDate(std::string_view tekst, const DatumPatroon &p, int huidigJaar) noexcept;

// Reads many dates of one pattern and year, each distinct text once: the dates of a lesson repeat
// (every question entered or asked on a day carries that day's date), so a long scan reads most of
// them from memory. Gives what probeerStrToDate gives.
class DatumLezer {
public:
    DatumLezer(const DatumPatroon &p, int huidigJaar) : m_patroon(p), m_jaar(huidigJaar) {}

    std::optional<double> lees(std::string_view tekst)
    {
        int dag = 0;
        if (!leesDag(tekst, dag))
            return std::nullopt;
        return static_cast<double>(dag);
    }

    // The same as a day number in dag, valid when it returns true. For a scan over many texts: no
    // optional passes through memory for each one.
    bool leesDag(std::string_view tekst, int &dag)
    {
        // Texts of ten bytes, the length of nearly every stored date, are remembered.
        if (tekst.size() == 10 && !m_plekken.empty()) {
            uint64_t begin;
            uint16_t eind;
            std::memcpy(&begin, tekst.data(), sizeof begin);
            std::memcpy(&eind, tekst.data() + 8, sizeof eind);
            const Plek &p = *zoek(begin, eind);
            if (p.begin == begin && begin != 0) {
                dag = p.dag;
                return p.geldig;
            }
        }
        return leesNieuw(tekst, dag);
    }

private:
    // A text of ten bytes read before, by its bytes (a first eight of 0 marks an empty place).
    struct Plek {
        uint64_t begin = 0;
        uint16_t eind = 0;
        bool geldig = false;
        int32_t dag = 0;
    };
    Plek *zoek(uint64_t begin, uint16_t eind)
    {
        const size_t masker = m_plekken.size() - 1;
        const uint64_t h = (begin ^ (uint64_t(eind) * 0xC2B2AE3D27D4EB4Full)) * 0x9E3779B97F4A7C15ull;
        for (size_t i = h >> 32 & masker;; i = (i + 1) & masker) {
            Plek &p = m_plekken[i];
            if ((p.begin == begin && p.eind == eind) || p.begin == 0)
                return &p;
        }
    }
    bool leesNieuw(std::string_view tekst, int &dag);
    void groei();

    DatumPatroon m_patroon;
    int m_jaar;
    std::vector<Plek> m_plekken;  // open addressing, at most half full
    size_t m_aantal = 0;
};

// Reads a date in the pattern's order and separator: day and month of one or two digits, a year of
// two or four digits, blanks around the text allowed. Throws EConvertError("'<tekst>' is not a valid date").
double StrToDate(std::string_view tekst, const DatumPatroon &p, int huidigJaar);
// The same, with the year of today.
double StrToDate(std::string_view tekst, const DatumPatroon &p);

} // namespace kw
