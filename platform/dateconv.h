#pragma once
// Dates as the program keeps them: a day count from 30 December 1899 (day 0), written as text in the
// system's short date format. The format itself is handed in as a pattern, so these rules need no Qt.
#include <string>
#include <string_view>

namespace kw {

struct DatumPatroon {
    enum Volgorde { DagMaandJaar, MaandDagJaar, JaarMaandDag };
    Volgorde volgorde = DagMaandJaar;
    char scheiding = '-';
    bool dagTweeCijfers = true;    // "dd": 05 rather than 5
    bool maandTweeCijfers = true;  // "MM"
    bool jaarVierCijfers = true;   // "yyyy" rather than "yy"
};

// The pattern of a locale's short date format in Qt's notation ("dd-MM-yyyy", "d MMM yyyy", "M/d/yy").
// Month names ("MMM") are written as month numbers: the program's dates are always all digits.
DatumPatroon patroonUitFormaat(std::string_view formaat);

// Day count of a calendar date; the date must be valid (see geldigeDatum).
int dagnummer(int jaar, int maand, int dag);
bool geldigeDatum(int jaar, int maand, int dag);
void kalenderdatum(int dagnr, int &jaar, int &maand, int &dag);

// Today's day count, by the local clock.
int Vandaag();

// A two-digit year is read in the window of 50 years around the current year: with 2026 as current
// year, 76..99 are 1976..1999 and 00..75 are 2000..2075. A year of three or four digits is taken as it
// stands.
int volledigJaar(int jaar, int aantalCijfers, int huidigJaar);

std::string DateToStr(double dagnr, const DatumPatroon &p);

// Reads a date in the pattern's order and separator: day and month of one or two digits, a year of
// two or four digits, blanks around the text allowed. Throws EConvertError("'<tekst>' is not a valid date").
double StrToDate(std::string_view tekst, const DatumPatroon &p, int huidigJaar);
// The same, with the year of today.
double StrToDate(std::string_view tekst, const DatumPatroon &p);

} // namespace kw
