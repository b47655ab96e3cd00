#pragma once
// One row of a text table of the bank: the texts of one field for the questions of one category,
// used like a std::vector<std::string>.
//
// The texts live in blocks of 1024; a row that grows gets a new block and never moves the texts it
// already holds. So adding questions costs what the new questions cost, however large the category:
// a merge of a small lesson into a category of a million questions does not copy the million. A row
// of up to 1024 texts is one block of just the size it needs, and an empty row takes no memory at all.
//
// A row also tells by stand() whether it may have changed since it was last asked: figures worked out
// from its texts (such as the day numbers of dates) can be kept beside it and trusted as long as its
// stand is the one they were worked out from. Every member that can write, and every writable
// reference or iterator it hands out, counts as a change, whether or not anything is written through
// it. A writable reference must therefore not be kept across a call of stand() and written through
// afterwards.
#include <algorithm>
#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kw {

class TekstRij {
public:
    using value_type = std::string;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = std::string &;
    using const_reference = const std::string &;
    using pointer = std::string *;
    using const_pointer = const std::string *;

    static constexpr size_type blokBits = 10;
    static constexpr size_type blokGrootte = size_type(1) << blokBits;

    template <bool Vast>
    class Iter {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using iterator_concept = std::random_access_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using Rij = std::conditional_t<Vast, const TekstRij, TekstRij>;
        using reference = std::conditional_t<Vast, const std::string &, std::string &>;
        using pointer = std::conditional_t<Vast, const std::string *, std::string *>;

        Iter() = default;
        Iter(Rij *rij, difference_type i) : m_rij(rij), m_i(i) {}
        // A plain iterator is also a read-only one.
        template <bool V, class = std::enable_if_t<Vast && !V>>
        Iter(const Iter<V> &ander) : m_rij(ander.m_rij), m_i(ander.m_i) {}

        reference operator*() const { return (*m_rij)[static_cast<size_type>(m_i)]; }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return (*m_rij)[static_cast<size_type>(m_i + n)]; }
        Iter &operator++() { ++m_i; return *this; }
        Iter operator++(int) { Iter t = *this; ++m_i; return t; }
        Iter &operator--() { --m_i; return *this; }
        Iter operator--(int) { Iter t = *this; --m_i; return t; }
        Iter &operator+=(difference_type n) { m_i += n; return *this; }
        Iter &operator-=(difference_type n) { m_i -= n; return *this; }
        friend Iter operator+(Iter a, difference_type n) { return a += n; }
        friend Iter operator+(difference_type n, Iter a) { return a += n; }
        friend Iter operator-(Iter a, difference_type n) { return a -= n; }
        friend difference_type operator-(const Iter &a, const Iter &b) { return a.m_i - b.m_i; }
        friend bool operator==(const Iter &a, const Iter &b) { return a.m_i == b.m_i; }
        friend auto operator<=>(const Iter &a, const Iter &b) { return a.m_i <=> b.m_i; }
        difference_type index() const { return m_i; }

    private:
        template <bool>
        friend class Iter;
        Rij *m_rij = nullptr;
        difference_type m_i = 0;
    };
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    TekstRij() noexcept = default;
    explicit TekstRij(size_type n) { resize(n); }
    TekstRij(size_type n, const std::string &waarde) { resize(n, waarde); }
    TekstRij(std::initializer_list<std::string> teksten) { voegToe(teksten.begin(), teksten.end()); }
    template <class It, class = typename std::iterator_traits<It>::iterator_category>
    TekstRij(It eerste, It laatste) { voegToe(eerste, laatste); }
    // From a vector of texts, which the readers and the merge build a category in.
    TekstRij(std::vector<std::string> &&v) { voegToe(std::make_move_iterator(v.begin()), std::make_move_iterator(v.end())); }
    TekstRij(const std::vector<std::string> &v) { voegToe(v.begin(), v.end()); }

    TekstRij(const TekstRij &ander) { voegToe(ander.begin(), ander.end()); }
    TekstRij(TekstRij &&ander) noexcept { swap(ander); }
    TekstRij &operator=(const TekstRij &ander)
    {
        if (this != &ander) {
            TekstRij kopie(ander);
            swap(kopie);
        }
        return *this;
    }
    TekstRij &operator=(TekstRij &&ander) noexcept
    {
        TekstRij weg(std::move(ander));
        swap(weg);
        return *this;
    }
    TekstRij &operator=(std::initializer_list<std::string> teksten)
    {
        TekstRij nieuw(teksten);
        swap(nieuw);
        return *this;
    }
    ~TekstRij() { vrij(); }

    void swap(TekstRij &ander) noexcept
    {
        m_gewijzigd = ander.m_gewijzigd = true;
        m_blokken.swap(ander.m_blokken);
        std::swap(m_aantal, ander.m_aantal);
        std::swap(m_ruimte0, ander.m_ruimte0);
    }
    friend void swap(TekstRij &a, TekstRij &b) noexcept { a.swap(b); }

    // A number for what the row holds now: the same as at the last call exactly when the row has not
    // been written (nor handed out for writing) since; never the number of another row's contents.
    uint64_t stand() const noexcept
    {
        if (m_gewijzigd) {
            static std::atomic<uint64_t> teller{0};
            m_stand = teller.fetch_add(1, std::memory_order_relaxed) + 1;
            m_gewijzigd = false;
        }
        return m_stand;
    }

    size_type size() const noexcept { return m_aantal; }
    bool empty() const noexcept { return m_aantal == 0; }
    size_type max_size() const noexcept { return size_type(PTRDIFF_MAX) / sizeof(std::string); }
    size_type capacity() const noexcept
    {
        return m_blokken.size() <= 1 ? m_ruimte0 : m_blokken.size() * blokGrootte;
    }

    std::string &operator[](size_type i) noexcept
    {
        m_gewijzigd = true;
        return m_blokken[i >> blokBits][i & (blokGrootte - 1)];
    }
    const std::string &operator[](size_type i) const noexcept
    {
        return m_blokken[i >> blokBits][i & (blokGrootte - 1)];
    }
    std::string &at(size_type i)
    {
        if (i >= m_aantal)
            throw std::out_of_range("TekstRij::at");
        return (*this)[i];
    }
    const std::string &at(size_type i) const
    {
        if (i >= m_aantal)
            throw std::out_of_range("TekstRij::at");
        return (*this)[i];
    }
    std::string &front() noexcept { return (*this)[0]; }
    const std::string &front() const noexcept { return (*this)[0]; }
    std::string &back() noexcept { return (*this)[m_aantal - 1]; }
    const std::string &back() const noexcept { return (*this)[m_aantal - 1]; }

    iterator begin() noexcept
    {
        m_gewijzigd = true;
        return iterator(this, 0);
    }
    iterator end() noexcept
    {
        m_gewijzigd = true;
        return iterator(this, static_cast<difference_type>(m_aantal));
    }
    const_iterator begin() const noexcept { return const_iterator(this, 0); }
    const_iterator end() const noexcept { return const_iterator(this, static_cast<difference_type>(m_aantal)); }
    const_iterator cbegin() const noexcept { return begin(); }
    const_iterator cend() const noexcept { return end(); }

    // Takes the memory for n texts now, so adding up to n texts cannot fail for want of it.
    void reserve(size_type n)
    {
        if (n <= capacity())
            return;
        if (n > max_size())
            throw std::length_error("TekstRij::reserve");
        if (n <= blokGrootte) {
            groeiBlok0(n);
            return;
        }
        if (m_ruimte0 < blokGrootte)
            groeiBlok0(blokGrootte);
        const size_type blokken = (n + blokGrootte - 1) >> blokBits;
        m_blokken.reserve(blokken);
        while (m_blokken.size() < blokken)
            m_blokken.push_back(nieuwBlok(blokGrootte));
    }

    template <class... Args>
    std::string &emplace_back(Args &&...args)
    {
        if (m_aantal == capacity())
            maakPlaats();
        std::string *p = &(*this)[m_aantal];  // marks the row changed
        ::new (static_cast<void *>(p)) std::string(std::forward<Args>(args)...);
        ++m_aantal;
        return *p;
    }
    void push_back(const std::string &s) { emplace_back(s); }
    void push_back(std::string &&s) { emplace_back(std::move(s)); }
    void pop_back() noexcept
    {
        m_gewijzigd = true;
        --m_aantal;
        (*this)[m_aantal].~basic_string();
    }

    void resize(size_type n)
    {
        if (n > m_aantal) {
            reserve(n);
            while (m_aantal < n)
                emplace_back();
        }
        while (m_aantal > n)
            pop_back();
    }
    void resize(size_type n, const std::string &waarde)
    {
        if (n > m_aantal) {
            reserve(n);
            while (m_aantal < n)
                emplace_back(waarde);
        }
        while (m_aantal > n)
            pop_back();
    }
    void clear() noexcept
    {
        while (m_aantal > 0)
            pop_back();
    }
    void assign(size_type n, const std::string &waarde)
    {
        TekstRij nieuw(n, waarde);
        swap(nieuw);
    }
    template <class It, class = typename std::iterator_traits<It>::iterator_category>
    void assign(It eerste, It laatste)
    {
        TekstRij nieuw(eerste, laatste);
        swap(nieuw);
    }

    template <class It, class = typename std::iterator_traits<It>::iterator_category>
    iterator insert(const_iterator plek, It eerste, It laatste)
    {
        const difference_type i = plek.index();
        const difference_type oud = static_cast<difference_type>(m_aantal);
        voegToe(eerste, laatste);
        std::rotate(begin() + i, begin() + oud, end());
        return begin() + i;
    }
    iterator insert(const_iterator plek, std::string s)
    {
        const difference_type i = plek.index();
        emplace_back(std::move(s));
        std::rotate(begin() + i, end() - 1, end());
        return begin() + i;
    }
    iterator erase(const_iterator eerste, const_iterator laatste)
    {
        const difference_type i = eerste.index();
        const difference_type n = laatste.index() - i;
        if (n == 0)
            return begin() + i;  // nothing to remove (and a text moved onto itself would be lost)
        std::move(begin() + i + n, end(), begin() + i);
        for (difference_type k = 0; k < n; ++k)
            pop_back();
        return begin() + i;
    }
    iterator erase(const_iterator plek) { return erase(plek, plek + 1); }

    friend bool operator==(const TekstRij &a, const TekstRij &b)
    {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator==(const TekstRij &a, const std::vector<std::string> &b)
    {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

    std::vector<std::string> alsVector() const { return std::vector<std::string>(begin(), end()); }

private:
    template <class It>
    void voegToe(It eerste, It laatste)
    {
        if constexpr (std::is_base_of_v<std::forward_iterator_tag, typename std::iterator_traits<It>::iterator_category>)
            reserve(m_aantal + static_cast<size_type>(std::distance(eerste, laatste)));
        for (; eerste != laatste; ++eerste)
            emplace_back(*eerste);
    }

    static std::string *nieuwBlok(size_type n)
    {
        return static_cast<std::string *>(::operator new(n * sizeof(std::string)));
    }
    static void vrijBlok(std::string *blok) noexcept { ::operator delete(static_cast<void *>(blok)); }

    // Room for one more text: block 0 grows by doubling up to a full block, then whole blocks follow.
    void maakPlaats()
    {
        if (m_ruimte0 < blokGrootte) {
            groeiBlok0(std::min(blokGrootte, std::max<size_type>(4, m_ruimte0 * 2)));
            return;
        }
        if (m_blokken.size() == m_blokken.capacity())
            m_blokken.reserve(m_blokken.size() * 2);
        reserve(capacity() + 1);
    }

    // Block 0 to room for n texts (n <= blokGrootte); only it ever moves, and only while it is small.
    void groeiBlok0(size_type n)
    {
        std::string *nieuw = nieuwBlok(n);
        std::string *oud = m_blokken.empty() ? nullptr : m_blokken[0];
        if (m_blokken.empty()) {
            try {
                m_blokken.push_back(nieuw);
            } catch (...) {
                vrijBlok(nieuw);
                throw;
            }
        }
        for (size_type i = 0; i < m_aantal; ++i) {
            ::new (static_cast<void *>(nieuw + i)) std::string(std::move(oud[i]));
            oud[i].~basic_string();
        }
        if (oud)
            vrijBlok(oud);
        m_blokken[0] = nieuw;
        m_ruimte0 = n;
    }

    void vrij() noexcept
    {
        clear();
        for (std::string *blok : m_blokken)
            vrijBlok(blok);
        m_blokken.clear();
        m_ruimte0 = 0;
    }

    std::vector<std::string *> m_blokken;
    size_type m_aantal = 0;
    size_type m_ruimte0 = 0;  // room in block 0 (a full block as soon as there is a second)
    mutable uint64_t m_stand = 0;
    mutable bool m_gewijzigd = true;
};

} // namespace kw
