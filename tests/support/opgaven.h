#pragma once
// A bank built for a test from a short description of its questions.
#include "vragenbank.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kwtest {

struct Opgave {
    Opgave(std::string v, std::string a, int32_t g = 0, int32_t f = 0, std::string l = {}, std::string w = {})
        : vraag(std::move(v)), antwoord(std::move(a)), goed(g), fout(f), laatst(std::move(l)), wave(std::move(w))
    {
    }
    Opgave() = default;
    std::string vraag;
    std::string antwoord;
    int32_t goed = 0;
    int32_t fout = 0;
    std::string laatst;
    std::string wave;
};

// Appends a category with these questions to the bank and returns its number.
inline int32_t categorie(kw::TVragenbank &b, const std::string &naam, const std::vector<Opgave> &opgaven)
{
    const int32_t c = b.nieuweCategorie(naam);
    b.AantVragen[c] = static_cast<int32_t>(opgaven.size());
    b.rijenOpMaat(c);
    for (size_t i = 0; i < opgaven.size(); ++i) {
        const Opgave &o = opgaven[i];
        b.Vraag[c][i + 1] = o.vraag;
        b.Antwoord[c][i + 1] = o.antwoord;
        b.Goed[c][i + 1] = o.goed;
        b.Fout[c][i + 1] = o.fout;
        b.Laatst[c][i + 1] = o.laatst;
        b.Wave[c][i + 1] = o.wave;
    }
    return c;
}

// Questions "v1".."vn" with answers "a1".."an".
inline std::vector<Opgave> genummerd(int n)
{
    std::vector<Opgave> v;
    for (int i = 1; i <= n; ++i)
        v.push_back({"v" + std::to_string(i), "a" + std::to_string(i)});
    return v;
}

} // namespace kwtest
