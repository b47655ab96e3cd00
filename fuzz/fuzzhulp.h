#pragma once
// What the fuzz targets share: a check that stops the run with a message, and the rules every bank
// must keep whatever file it was read from.
#include "vragenbank.h"

#include <cstdio>
#include <cstdlib>

#define KW_EIS(voorwaarde)                                                                  \
    do {                                                                                    \
        if (!(voorwaarde)) {                                                                \
            std::fprintf(stderr, "%s:%d: niet voldaan: %s\n", __FILE__, __LINE__, #voorwaarde); \
            std::abort();                                                                   \
        }                                                                                   \
    } while (0)

namespace kwfuzz {

// Every count matches its tables: category tables of AantCat + 1 entries, and every category's rows
// of AantVragen + 1 entries (or no entries at all for a category made in the editor that has no
// question yet). Entry 0 holds nothing.
inline void controleerBank(const kw::TVragenbank &b)
{
    const size_t n = static_cast<size_t>(b.AantCat) + 1;
    KW_EIS(b.AantCat >= 0);
    KW_EIS(b.CatNaam.size() == n && b.AantVragen.size() == n);
    KW_EIS(b.Vraag.size() == n && b.Antwoord.size() == n && b.HerkomstCat.size() == n && b.Goed.size() == n &&
           b.Fout.size() == n && b.Laatst.size() == n && b.Wave.size() == n && b.Gehad.size() == n);
    for (size_t c = 1; c < n; ++c) {
        KW_EIS(b.AantVragen[c] >= 0);
        const size_t m = b.Vraag[c].size();
        KW_EIS(m == static_cast<size_t>(b.AantVragen[c]) + 1 || (m == 0 && b.AantVragen[c] == 0));
        KW_EIS(b.Antwoord[c].size() == m && b.HerkomstCat[c].size() == m && b.Goed[c].size() == m &&
               b.Fout[c].size() == m && b.Laatst[c].size() == m && b.Wave[c].size() == m && b.Gehad[c].size() == m);
        if (m > 0)
            KW_EIS(b.Vraag[c][0].empty() && b.Antwoord[c][0].empty() && b.Goed[c][0] == 0 && b.Fout[c][0] == 0 &&
                   b.Gehad[c][0] == 0);
    }
}

// Two banks hold the same categories and questions, flags included.
inline bool zelfde(const kw::TVragenbank &a, const kw::TVragenbank &b)
{
    return a.AantCat == b.AantCat && a.CatNaam == b.CatNaam && a.AantVragen == b.AantVragen && a.Vraag == b.Vraag &&
           a.Antwoord == b.Antwoord && a.HerkomstCat == b.HerkomstCat && a.Goed == b.Goed && a.Fout == b.Fout &&
           a.Laatst == b.Laatst && a.Wave == b.Wave && a.Gehad == b.Gehad && a.HuidigeCat == b.HuidigeCat &&
           a.WerkMap == b.WerkMap && a.Gebruiker.Naam == b.Gebruiker.Naam &&
           a.Gebruiker.Wachtwoord == b.Gebruiker.Wachtwoord;
}

} // namespace kwfuzz
