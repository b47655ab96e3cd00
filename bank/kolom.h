#pragma once
// One field of the bank's questions for every category, as a column: the row of category c holds
// the field of c's questions, entry q for question q (from 1). Entry 0 of a row exists and is always
// empty: it is not stored, and what is written there is not kept. A category without questions has
// no row (size 0).
//
// The entries of small categories lie one after the other in a block, each category a stretch of
// it, so that a lesson of very many small categories costs hardly more than its texts; a large
// category, or what a row grows by after it was put in the column, is a vector of its own beside its
// stretch. An entry therefore stays where it is until its row shrinks below it or its category is
// dropped, and a merge that adds to every category of a large lesson moves none of the texts already
// there. Nothing takes room ahead for more than one part of the block.
//
// The column has a version, so that figures worked out from it (the day numbers of the dates) can be
// kept beside it: it changes every time a row is handed out for writing (whether or not anything is
// then written), rows are taken or grow, or categories are dropped; never by reading through a const
// column or by adding a category, and it is never given to other texts (a copy gets a version of its
// own).
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kw {

template <class T>
class Kolom {
public:
    // A row as a plain vector, entry 0 included.
    using Rij = std::vector<T>;
    // Rows of this many questions or more get a vector of their own when they are added.
    static constexpr size_t eigenVanaf = 64;

    // Iterates over a row by index, entry 0 included, as over a vector.
    template <class View, class Ref>
    class Iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = Ref;
        using pointer = std::remove_reference_t<Ref> *;
        Iterator() = default;
        Iterator(const View &v, size_t i) : m_v(v), m_i(i) {}
        reference operator*() const { return m_v[m_i]; }
        pointer operator->() const { return &m_v[m_i]; }
        reference operator[](difference_type n) const { return m_v[m_i + n]; }
        Iterator &operator++() { return ++m_i, *this; }
        Iterator operator++(int) { Iterator t = *this; ++m_i; return t; }
        Iterator &operator--() { return --m_i, *this; }
        Iterator operator--(int) { Iterator t = *this; --m_i; return t; }
        Iterator &operator+=(difference_type n) { m_i += n; return *this; }
        Iterator &operator-=(difference_type n) { m_i -= n; return *this; }
        friend Iterator operator+(Iterator a, difference_type n) { return a += n; }
        friend Iterator operator+(difference_type n, Iterator a) { return a += n; }
        friend Iterator operator-(Iterator a, difference_type n) { return a -= n; }
        friend difference_type operator-(const Iterator &a, const Iterator &b)
        {
            return difference_type(a.m_i) - difference_type(b.m_i);
        }
        friend bool operator==(const Iterator &a, const Iterator &b) { return a.m_i == b.m_i; }
        friend auto operator<=>(const Iterator &a, const Iterator &b) { return a.m_i <=> b.m_i; }

    private:
        View m_v{};
        size_t m_i = 0;
    };

    // A row to read, as a span of it: valid until the row changes size or its category is dropped.
    class LeesRij {
    public:
        using value_type = T;
        using const_iterator = Iterator<LeesRij, const T &>;
        using iterator = const_iterator;
        size_t size() const noexcept { return m_grootte; }
        bool empty() const noexcept { return m_grootte == 0; }
        const T &operator[](size_t q) const noexcept
        {
            // Entry 0 is below the first stretch too (q - 1 wraps around).
            if (q - 1 < m_nEerst) [[likely]]
                return m_eerst[q - 1];
            return q == 0 ? leeg() : m_verder[q - 1 - m_nEerst];
        }
        const_iterator begin() const { return {*this, 0}; }
        const_iterator end() const { return {*this, m_grootte}; }
        // The row as a vector, entry 0 included.
        Rij kopie() const
        {
            Rij r;
            r.reserve(m_grootte);
            for (size_t q = 0; q < m_grootte; ++q)
                r.push_back((*this)[q]);
            return r;
        }
        friend bool operator==(const LeesRij &a, const LeesRij &b) { return gelijk(a, b); }
        // Entry 0 of the vector counts as any other entry.
        friend bool operator==(const LeesRij &a, const Rij &b) { return gelijk(a, b); }

    private:
        friend class Kolom;
        template <class Ander>
        static bool gelijk(const LeesRij &a, const Ander &b)
        {
            if (a.size() != b.size())
                return false;
            for (size_t q = 0; q < a.size(); ++q)
                if (!(a[q] == b[q]))
                    return false;
            return true;
        }
        const T *m_eerst = nullptr;   // the first questions: those in the stretch, or else those apart
        size_t m_nEerst = 0;
        const T *m_verder = nullptr;  // the questions after those in the stretch
        size_t m_grootte = 0;
    };

    // A row to write: valid while its category is in the column.
    class SchrijfRij {
        // What an iterator holds: the row's place, never a copy of its entries.
        struct Plaats {
            Kolom *k = nullptr;
            size_t c = 0;
            T &operator[](size_t q) const { return k->plek(c, q); }
        };

    public:
        using value_type = T;
        using iterator = Iterator<Plaats, T &>;
        size_t size() const { return m_k->lengte(m_c); }
        bool empty() const { return size() == 0; }
        T &operator[](size_t q) const { return m_k->plek(m_c, q); }
        iterator begin() const { return {Plaats{m_k, m_c}, 0}; }
        iterator end() const { return {Plaats{m_k, m_c}, size()}; }
        void push_back(T x) const { m_k->erbij(m_c, std::move(x)); }
        template <class... A>
        void emplace_back(A &&...a) const
        {
            m_k->erbij(m_c, T(std::forward<A>(a)...));
        }
        void pop_back() const { m_k->maat(m_c, size() - 1, T()); }
        // Appends these questions (see Kolom::voegAan).
        void voegAan(std::vector<T> &&vragen) const { m_k->voegAan(m_c, std::move(vragen)); }
        void resize(size_t n, const T &v = T()) const { m_k->maat(m_c, n, v); }
        void clear() const { m_k->maat(m_c, 0, T()); }
        // The row becomes a copy of r (entry 0 not kept).
        const SchrijfRij &operator=(const Rij &r) const
        {
            m_k->zet(m_c, r.empty() ? Rij() : Rij(r.begin() + 1, r.end()), !r.empty());
            return *this;
        }
        const SchrijfRij &operator=(std::initializer_list<T> r) const { return *this = Rij(r); }
        // Copies another row, also one of another column.
        const SchrijfRij &operator=(const LeesRij &r) const { return *this = r.kopie(); }
        const SchrijfRij &operator=(const SchrijfRij &r) const { return *this = r.lees(); }
        // Exchanges the rows of this category in two columns.
        void swap(const SchrijfRij &ander) const
        {
            const bool heeft = !empty(), anderHeeft = !ander.empty();
            Rij mijn = m_k->neem(m_c), zijn = ander.m_k->neem(ander.m_c);
            m_k->zet(m_c, std::move(zijn), anderHeeft);
            ander.m_k->zet(ander.m_c, std::move(mijn), heeft);
        }
        LeesRij lees() const { return std::as_const(*m_k)[m_c]; }
        operator LeesRij() const { return lees(); }
        friend bool operator==(const SchrijfRij &a, const Rij &b) { return a.lees() == b; }
        friend bool operator==(const SchrijfRij &a, const SchrijfRij &b) { return a.lees() == b.lees(); }
        friend bool operator==(const SchrijfRij &a, const LeesRij &b) { return a.lees() == b; }

    private:
        friend class Kolom;
        SchrijfRij(Kolom *k, size_t c) : m_k(k), m_c(c) {}
        Kolom *m_k;
        size_t m_c;
    };

    Kolom() = default;
    // n categories, none with a row.
    explicit Kolom(size_t n) : m_aantal(n) {}

    Kolom(const Kolom &ander)
        : m_delen(ander.m_delen), m_plek(ander.m_plek), m_aantal(ander.m_aantal), m_verder(ander.m_verder)
    {
    }
    Kolom(Kolom &&ander) noexcept
        : m_delen(std::move(ander.m_delen)), m_plek(std::move(ander.m_plek)), m_aantal(ander.m_aantal),
          m_verder(std::move(ander.m_verder))
    {
        ander.wis();
    }
    Kolom &operator=(const Kolom &ander)
    {
        if (this != &ander) {
            Kolom kopie(ander);
            *this = std::move(kopie);
        }
        return *this;
    }
    Kolom &operator=(Kolom &&ander) noexcept
    {
        if (this != &ander) {
            m_delen = std::move(ander.m_delen);
            m_plek = std::move(ander.m_plek);
            m_aantal = ander.m_aantal;
            m_verder = std::move(ander.m_verder);
            ander.wis();
            vergeetGezocht();
            m_versie = nieuweVersie();
        }
        return *this;
    }

    // The number of categories, numbered from 0.
    size_t size() const noexcept { return m_aantal; }

    // The row of category c (c < size()).
    LeesRij operator[](size_t c) const
    {
        LeesRij r;
        const size_t i = zoek(c);
        if (i == geen)
            return r;
        const Plek &p = m_plek[i];
        r.m_grootte = p.lengte;
        if (p.lengte > 1) {
            const size_t vragen = p.lengte - 1, s = stuk(i);
            if (s == 0) {
                r.m_eerst = verder(c).data();
                r.m_nEerst = vragen;
            } else {
                r.m_eerst = adres(p.begin);
                r.m_nEerst = std::min(vragen, s);
                if (vragen > s)
                    r.m_verder = verder(c).data();
            }
        }
        return r;
    }
    // The row of category c (c < size()) to write in.
    SchrijfRij operator[](size_t c)
    {
        m_versie = nieuweVersie();
        return SchrijfRij(this, c);
    }
    uint64_t versie() const noexcept { return m_versie; }

    // Adds a category whose row holds these questions (from question 1: no entry 0), none for an
    // empty list. A large row keeps its vector, room included. A failure (out of memory) leaves the
    // column as it was.
    void voegToe(std::vector<T> &&vragen)
    {
        const size_t c = m_aantal, n = vragen.size();
        if (c >= maxAantal || n >= maxAantal)
            throw std::bad_alloc();
        if (n > 0) {
            // Room in the block: the last part, or a new one (the rest of the last one stays unused).
            const bool eigen = n >= eigenVanaf || (!pastInDeel(n) && m_delen.size() >= maxDelen);
            if (!eigen && !pastInDeel(n)) {
                std::vector<T> deel;
                deel.reserve(m_delen.empty() ? eigenVanaf : std::min(deelMax, 2 * m_delen.back().capacity()));
                m_delen.push_back(std::move(deel));
            }
            const Plek p{static_cast<uint32_t>(c), eind(), static_cast<uint32_t>(n + 1)};
            m_plek.push_back(p);
            if (eigen) {
                try {
                    m_verder.emplace(c, std::move(vragen));
                } catch (...) {
                    m_plek.pop_back();
                    throw;
                }
            } else {
                std::vector<T> &deel = m_delen.back();
                deel.insert(deel.end(), std::make_move_iterator(vragen.begin()), std::make_move_iterator(vragen.end()));
            }
            vragen = std::vector<T>();
        }
        ++m_aantal;
    }

    // n categories: those from n on are dropped, those added have no row.
    void resize(size_t n)
    {
        if (n >= maxAantal)
            throw std::bad_alloc();
        if (n < m_aantal) {
            std::erase_if(m_verder, [n](const auto &paar) { return paar.first >= n; });
            const size_t i = vanaf(n);
            if (i < m_plek.size()) {
                const uint32_t b = m_plek[i].begin;
                m_delen.resize(std::min(m_delen.size(), size_t(b >> deelBits) + 1));
                if (!m_delen.empty())
                    m_delen.back().resize(std::min(m_delen.back().size(), size_t(b & deelMasker)));
                m_plek.resize(i);
            }
            vergeetGezocht();
        }
        m_aantal = n;
        m_versie = nieuweVersie();
    }

    // Takes the questions of category c out (from question 1: no entry 0), leaving it without a row.
    // A row of its own is handed over as it is.
    std::vector<T> neem(size_t c)
    {
        m_versie = nieuweVersie();
        const size_t i = zoek(c);
        if (i == geen)
            return {};
        const size_t vragen = m_plek[i].lengte == 0 ? 0 : m_plek[i].lengte - 1, s = stuk(i);
        const size_t inBlok = std::min(vragen, s);
        auto verder = m_verder.extract(c);
        vergeetGezocht();
        std::vector<T> uit;
        if (inBlok == 0) {
            if (verder)
                uit = std::move(verder.mapped());
        } else {
            T *const b = adres(m_plek[i].begin);
            uit.reserve(vragen);
            uit.assign(std::make_move_iterator(b), std::make_move_iterator(b + static_cast<std::ptrdiff_t>(inBlok)));
            if (verder)
                uit.insert(uit.end(), std::make_move_iterator(verder.mapped().begin()),
                           std::make_move_iterator(verder.mapped().end()));
            std::fill(b, b + static_cast<std::ptrdiff_t>(s), T());
        }
        laatLos(i);
        return uit;
    }

    // Appends these questions to the row of category c (which gets entry 0 first when it has no row).
    // A failure (out of memory) leaves the row as it was.
    void voegAan(size_t c, std::vector<T> &&vragen)
    {
        if (vragen.empty())
            return;
        m_versie = nieuweVersie();
        const size_t voor = lengte(c), oud = voor == 0 ? 0 : voor - 1, totaal = oud + vragen.size();
        if (totaal >= maxAantal)
            throw std::bad_alloc();
        const bool nieuw = zoek(c) == geen;
        const size_t i = maakPlek(c);
        Plek &p = m_plek[i];
        const size_t s = stuk(i);
        const size_t inBlok = oud < s ? std::min(s - oud, vragen.size()) : 0, rest = vragen.size() - inBlok;
        if (rest > 0) {
            auto it = m_verder.find(c);
            try {
                if (it == m_verder.end() && inBlok == 0) {
                    m_verder.emplace(c, std::move(vragen));
                    p.lengte = static_cast<uint32_t>(totaal + 1);
                    return;
                }
                if (it == m_verder.end()) {
                    auto apart = std::vector<T>();
                    apart.reserve(rest);
                    it = m_verder.emplace(c, std::move(apart)).first;
                } else {
                    groei(it->second, rest);
                }
            } catch (...) {
                if (nieuw)
                    laatLos(i);  // the place made for it goes again
                throw;
            }
            const auto van = vragen.begin() + static_cast<std::ptrdiff_t>(inBlok);
            it->second.insert(it->second.end(), std::make_move_iterator(van), std::make_move_iterator(vragen.end()));
        }
        if (inBlok > 0)
            std::move(vragen.begin(), vragen.begin() + static_cast<std::ptrdiff_t>(inBlok), adres(p.begin) + oud);
        p.lengte = static_cast<uint32_t>(totaal + 1);
        vragen = std::vector<T>();
    }

    // The same number of categories, each with the same row (no row and an empty row are the same).
    friend bool operator==(const Kolom &a, const Kolom &b)
    {
        if (a.size() != b.size())
            return false;
        for (size_t c = 0; c < a.size(); ++c) {
            const LeesRij x = a[c], y = b[c];
            if (!(x.size() <= 1 && y.size() <= 1) && !(x == y))
                return false;
        }
        return true;
    }

private:
    // Where the row of a category is: its stretch of the block and its size.
    struct Plek {
        uint32_t c;       // the category
        uint32_t begin;   // its stretch: from here to the next one's begin (or the block's end)
        uint32_t lengte;  // size of its row, entry 0 included; 0: no row (the stretch stays as room)
    };
    static constexpr size_t geen = std::numeric_limits<size_t>::max();
    // Categories and rows are numbered in 32 bits, and so are the block's entries: the part in the
    // upper 16 bits, the place in it in the lower 16 (a part holds at most 2^15).
    static constexpr size_t maxAantal = std::numeric_limits<uint32_t>::max() - 1;
    static constexpr unsigned deelBits = 16;
    static constexpr uint32_t deelMasker = (uint32_t(1) << deelBits) - 1;
    static constexpr size_t deelMax = size_t(1) << 15, maxDelen = size_t(1) << 16;

    static uint64_t nieuweVersie() noexcept
    {
        static std::atomic<uint64_t> teller{0};
        return teller.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    static const T &leeg() noexcept
    {
        static const T nul{};
        return nul;
    }
    // Room for n more in v, growing geometrically.
    template <class V>
    static void groei(V &v, size_t n)
    {
        if (v.capacity() - v.size() < n)
            v.reserve(std::max(v.size() + n, 2 * v.capacity()));
    }
    void wis() noexcept
    {
        m_delen.clear();
        m_plek.clear();
        m_aantal = 0;
        m_verder.clear();
        vergeetGezocht();
    }
    void vergeetGezocht() noexcept
    {
        m_gezochtI = geen;
        m_gezochtVerder = nullptr;
    }

    // The first place of a category from c on.
    size_t vanaf(size_t c) const noexcept
    {
        return static_cast<size_t>(
            std::lower_bound(m_plek.begin(), m_plek.end(), c, [](const Plek &p, size_t x) { return p.c < x; }) -
            m_plek.begin());
    }
    // The place of c, or geen.
    size_t zoek(size_t c) const noexcept
    {
        // The place last found, or the next one (categories read one after the other).
        if (m_gezochtI < m_plek.size()) {
            if (m_plek[m_gezochtI].c == c)
                return m_gezochtI;
            if (m_gezochtI + 1 < m_plek.size() && m_plek[m_gezochtI + 1].c == c)
                return ++m_gezochtI;
        }
        const size_t i = vanaf(c);
        if (i == m_plek.size() || m_plek[i].c != c)
            return geen;
        m_gezochtI = i;
        return i;
    }
    // The place of c, made (with an empty stretch and no row) when it has none.
    size_t maakPlek(size_t c)
    {
        const size_t gevonden = zoek(c);
        if (gevonden != geen)
            return gevonden;
        const size_t i = vanaf(c);
        const uint32_t begin = i < m_plek.size() ? m_plek[i].begin : eind();
        m_plek.insert(m_plek.begin() + static_cast<std::ptrdiff_t>(i), Plek{static_cast<uint32_t>(c), begin, 0});
        vergeetGezocht();
        return i;
    }
    // Category i has no row any more: its place goes when it has no stretch either.
    void laatLos(size_t i)
    {
        m_plek[i].lengte = 0;
        if (stuk(i) == 0) {
            m_plek.erase(m_plek.begin() + static_cast<std::ptrdiff_t>(i));
            vergeetGezocht();
        }
    }
    // The length of the stretch of place i: up to the next one in its part, or the part's end.
    size_t stuk(size_t i) const noexcept
    {
        const uint32_t b = m_plek[i].begin, volgende = i + 1 < m_plek.size() ? m_plek[i + 1].begin : eind();
        if ((volgende >> deelBits) == (b >> deelBits))
            return volgende - b;
        return m_delen[b >> deelBits].size() - (b & deelMasker);
    }
    // Where a stretch beginning at b lies.
    T *adres(uint32_t b) noexcept { return m_delen[b >> deelBits].data() + (b & deelMasker); }
    const T *adres(uint32_t b) const noexcept { return m_delen[b >> deelBits].data() + (b & deelMasker); }
    // Just after the last entry of the block.
    uint32_t eind() const noexcept
    {
        return m_delen.empty() ? 0
                               : static_cast<uint32_t>(((m_delen.size() - 1) << deelBits) | m_delen.back().size());
    }
    // Whether n more entries fit in the last part.
    bool pastInDeel(size_t n) const noexcept
    {
        return !m_delen.empty() && m_delen.back().capacity() - m_delen.back().size() >= n;
    }
    size_t lengte(size_t c) const
    {
        const size_t i = zoek(c);
        return i == geen ? 0 : m_plek[i].lengte;
    }

    T &plek(size_t c, size_t q)
    {
        if (q == 0) {
            m_nul = T();
            return m_nul;
        }
        const size_t i = zoek(c), s = stuk(i);
        if (q - 1 < s)
            return adres(m_plek[i].begin)[q - 1];
        return verder(c)[q - 1 - s];
    }
    // The questions of c after its stretch, which c has. The last one looked up is kept, so that
    // reading or writing a row entry by entry looks it up once.
    const std::vector<T> &verder(size_t c) const
    {
        if (m_gezochtVerder == nullptr || m_gezochtVerderC != c) {
            m_gezochtVerder = &m_verder.find(c)->second;
            m_gezochtVerderC = c;
        }
        return *m_gezochtVerder;
    }
    std::vector<T> &verder(size_t c) { return const_cast<std::vector<T> &>(std::as_const(*this).verder(c)); }
    // Appends x; a row without entry 0 gets it first (x not kept), as a vector would take x as its
    // entry 0.
    void erbij(size_t c, T x)
    {
        const size_t i = maakPlek(c);
        uint32_t &n = m_plek[i].lengte;
        if (n >= maxAantal)
            throw std::bad_alloc();
        if (n == 0) {
            n = 1;
            return;
        }
        const size_t vragen = n - 1, s = stuk(i);
        if (vragen < s) {
            adres(m_plek[i].begin)[vragen] = std::move(x);
        } else {
            auto it = m_verder.find(c);
            if (it == m_verder.end())
                it = m_verder.emplace(c, std::vector<T>()).first;
            it->second.push_back(std::move(x));
        }
        ++n;
    }
    // Makes the row n entries long (entry 0 included), new entries v. Shrinking takes no memory.
    void maat(size_t c, size_t n, const T &v)
    {
        if (n >= maxAantal)
            throw std::bad_alloc();
        if (n == 0 && zoek(c) == geen)
            return;
        const size_t i = maakPlek(c);
        const size_t lengte = m_plek[i].lengte;
        const size_t oud = lengte == 0 ? 0 : lengte - 1, nieuw = n == 0 ? 0 : n - 1, s = stuk(i);
        T *blok = s == 0 ? nullptr : adres(m_plek[i].begin);
        if (nieuw < oud) {
            std::fill(blok + std::min(nieuw, s), blok + std::min(oud, s), T());
            if (oud > s) {
                auto it = m_verder.find(c);
                if (nieuw <= s) {
                    m_verder.erase(it);
                    vergeetGezocht();
                } else {
                    it->second.resize(nieuw - s);
                }
            }
        } else if (nieuw > oud) {
            if (nieuw > s)
                m_verder[c].resize(nieuw - s, v);
            std::fill(blok + std::min(oud, s), blok + std::min(nieuw, s), v);
        }
        if (n == 0)
            laatLos(i);
        else
            m_plek[i].lengte = static_cast<uint32_t>(n);
    }
    // The row of c becomes these questions (from question 1); it has a row when `rij`, also when empty.
    void zet(size_t c, std::vector<T> &&vragen, bool rij)
    {
        neem(c);
        if (rij || !vragen.empty())
            maat(c, 1, T());
        voegAan(c, std::move(vragen));
    }

    // The block: parts that never grow beyond the room they were made with, so that an entry never
    // moves and no more than a part's room is ever taken ahead. The stretches of the categories lie
    // one after the other in them; a stretch never crosses into the next part.
    std::vector<std::vector<T>> m_delen;
    std::deque<Plek> m_plek;  // the categories that have a row or a stretch, in their order (a deque
                              // never takes room ahead for more than a few places)
    size_t m_aantal = 0;     // categories
    std::unordered_map<size_t, std::vector<T>> m_verder;  // the questions of a row after its stretch
    uint64_t m_versie = nieuweVersie();
    T m_nul{};  // entry 0 handed out for writing
    // The place last found, and the row of m_verder last looked up; forgotten whenever places or
    // rows of m_verder go. (The bank is used from one thread only.)
    mutable size_t m_gezochtI = geen;
    mutable const std::vector<T> *m_gezochtVerder = nullptr;
    mutable size_t m_gezochtVerderC = 0;
};

} // namespace kw
