#pragma once
// One field of the bank's questions for every category: row c holds the field of the questions of
// category c (entry q for question q). A category without questions has no row at all, so that a
// lesson of many empty categories costs little more than their names: read, such a category gives an
// empty row; written, it gets its row first. A row, once made, stays where it is (a reference to it
// stays valid) until its category is dropped.
//
// Each row has a version, so that figures worked out from it (the day numbers of the dates) can be
// kept beside it: the version changes every time the row is handed out for writing, whether or not
// anything is then written, and equal versions of one column mean the same row. Reading through a
// const column leaves it as it is.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace kw {

template <class Rij>
class PerCategorie {
public:
    PerCategorie() = default;
    // n categories, none with a row.
    explicit PerCategorie(size_t n) : m_aantal(n) {}

    // A copy, or what was moved in, gets versions of its own, never one that stood for other texts.
    PerCategorie(const PerCategorie &ander) : m_rij(ander.m_rij), m_aantal(ander.m_aantal), m_teller(ander.m_teller)
    {
        nieuweVersies();
    }
    PerCategorie(PerCategorie &&ander) noexcept
        : m_rij(std::move(ander.m_rij)), m_aantal(std::exchange(ander.m_aantal, 0)), m_teller(ander.m_teller)
    {
        ander.m_rij.clear();
        nieuweVersies();
    }
    PerCategorie &operator=(const PerCategorie &ander)
    {
        if (this != &ander) {
            m_rij = ander.m_rij;
            m_aantal = ander.m_aantal;
            m_teller = std::max(m_teller, ander.m_teller);
            nieuweVersies();
        }
        return *this;
    }
    PerCategorie &operator=(PerCategorie &&ander) noexcept
    {
        if (this != &ander) {
            m_rij = std::move(ander.m_rij);
            ander.m_rij.clear();
            m_aantal = std::exchange(ander.m_aantal, 0);
            m_teller = std::max(m_teller, ander.m_teller);
            nieuweVersies();
        }
        return *this;
    }

    // The number of categories, numbered from 0.
    size_t size() const noexcept { return m_aantal; }

    // The row of category c (c < size()); an empty row for a category that has none.
    const Rij &operator[](size_t c) const
    {
        const auto it = m_rij.find(c);
        return it == m_rij.end() ? geen() : it->second.rij;
    }
    // The row of category c (c < size()) to write in; an empty one is made for a category that has none.
    Rij &operator[](size_t c)
    {
        Plaats &p = m_rij[c];
        p.versie = ++m_teller;
        return p.rij;
    }
    // The version of the row of c: 0 while c has no row.
    uint64_t versie(size_t c) const
    {
        const auto it = m_rij.find(c);
        return it == m_rij.end() ? 0 : it->second.versie;
    }

    // Adds a category with this row.
    void push_back(Rij rij)
    {
        if (!rij.empty())
            m_rij.emplace(m_aantal, Plaats{std::move(rij), ++m_teller});
        ++m_aantal;
    }
    // n categories: the rows of those from n on are dropped, those added have none.
    void resize(size_t n)
    {
        if (n < m_aantal)
            std::erase_if(m_rij, [n](const auto &paar) { return paar.first >= n; });
        m_aantal = n;
    }
    // Takes the row of category c out, leaving the category without.
    Rij neem(size_t c)
    {
        auto knoop = m_rij.extract(c);
        return knoop ? std::move(knoop.mapped().rij) : Rij();
    }

    // The same number of categories, each with the same row (no row and an empty row are the same).
    friend bool operator==(const PerCategorie &a, const PerCategorie &b)
    {
        const auto binnen = [](const PerCategorie &x, const PerCategorie &y) {
            for (const auto &[c, p] : x.m_rij)
                if (!(p.rij == y[c]))
                    return false;
            return true;
        };
        return a.m_aantal == b.m_aantal && binnen(a, b) && binnen(b, a);
    }

private:
    struct Plaats {
        Rij rij;
        uint64_t versie = 0;
    };
    static const Rij &geen()
    {
        static const Rij leeg;
        return leeg;
    }
    void nieuweVersies() noexcept
    {
        for (auto &[c, p] : m_rij)
            p.versie = ++m_teller;
    }
    std::unordered_map<size_t, Plaats> m_rij;  // the categories that have a row
    size_t m_aantal = 0;
    uint64_t m_teller = 0;  // the last version given out
};

} // namespace kw
