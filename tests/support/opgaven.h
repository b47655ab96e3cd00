#pragma once
// A bank built for a test from a short description of its questions.
#include "testsupport.h"
#include "vragenbank.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kwtest {

struct TestVraag {
    TestVraag(std::string v, std::string a, int32_t g = 0, int32_t f = 0, std::string l = {}, std::string w = {})
        : vraag(std::move(v)), antwoord(std::move(a)), goed(g), fout(f), laatst(std::move(l)), wave(std::move(w))
    {
    }
    TestVraag() = default;
    std::string vraag;
    std::string antwoord;
    int32_t goed = 0;
    int32_t fout = 0;
    std::string laatst;
    std::string wave;
};

// Appends a category with these questions to the bank and returns its number.
inline int32_t categorie(kw::TVragenbank &b, const std::string &naam, const std::vector<TestVraag> &opgaven)
{
    const int32_t c = b.nieuweCategorie(naam);
    kwtest::zetAantal(b, c, static_cast<int32_t>(opgaven.size()));
    for (size_t i = 0; i < opgaven.size(); ++i) {
        const TestVraag &o = opgaven[i];
        kwtest::vraag(b, c, i + 1).Vraag = o.vraag;
        kwtest::vraag(b, c, i + 1).Antwoord = o.antwoord;
        kwtest::vraag(b, c, i + 1).Goed = o.goed;
        kwtest::vraag(b, c, i + 1).Fout = o.fout;
        kwtest::vraag(b, c, i + 1).Laatst = o.laatst;
        kwtest::vraag(b, c, i + 1).Wave = o.wave;
    }
    return c;
}

// Questions "v1".."vn" with answers "a1".."an".
inline std::vector<TestVraag> genummerd(int n)
{
    std::vector<TestVraag> v;
    for (int i = 1; i <= n; ++i)
        v.push_back({"v" + std::to_string(i), "a" + std::to_string(i)});
    return v;
}

} // namespace kwtest
