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

// The bank answers "nothing there" for every number outside its categories and questions.
inline void controleerBank(const kw::TVragenbank &b)
{
    const int32_t n = b.AantCat();
    KW_EIS(n >= 0 && size_t(n) == b.Categorieen.size());
    KW_EIS(!b.categorie(0) && !b.categorie(int64_t(n) + 1) && b.CatNaam(0).empty());
    for (int32_t c = 1; c <= n; ++c) {
        const int32_t m = b.AantVragen(c);
        KW_EIS(m >= 0 && b.categorie(c) && size_t(m) == b.categorie(c)->Vragen.size());
        KW_EIS(!b.opgave(c, 0) && !b.opgave(c, int64_t(m) + 1) && (m == 0 || b.opgave(c, m)));
    }
}

// Two banks hold the same categories and questions, flags and reviews included, and the same schedule.
inline bool zelfde(const kw::TVragenbank &a, const kw::TVragenbank &b)
{
    if (a.AantCat() != b.AantCat())
        return false;
    for (int32_t c = 1; c <= a.AantCat(); ++c)
        if (a.CatNaam(c) != b.CatNaam(c) || a.categorie(c)->Vragen != b.categorie(c)->Vragen)
            return false;
    return a.Schema == b.Schema && a.HuidigeCat == b.HuidigeCat && a.WerkMap == b.WerkMap && a.Gebruiker.Naam == b.Gebruiker.Naam &&
           a.Gebruiker.Wachtwoord == b.Gebruiker.Wachtwoord;
}

} // namespace kwfuzz
