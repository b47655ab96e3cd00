#pragma once
// The reviews of one question in one direction, oldest first, kept compactly: one owned block of
// bytes behind a single pointer (none at all while there is no review). A review takes two to four
// bytes for the usual gaps of hours to years: the time as the gap after the review before it (the
// first one's time itself), with the rating in the same bytes.
#include "herhaling.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

namespace kw {

// How a history keeps its reviews (see geschiedenis.cpp), here so that reading many of them is compiled
// as one loop.
namespace codering {

inline constexpr size_t maxBytesPerHerhaling = 10;

inline bool geldigCijfer(Cijfer c) noexcept
{
    const auto w = static_cast<uint8_t>(c);
    return w >= 1 && w <= 4;
}

inline uint64_t zigzag(int64_t t) noexcept
{
    return (static_cast<uint64_t>(t) << 1) ^ static_cast<uint64_t>(t >> 63);
}

inline uint8_t *schrijf(uint8_t *p, uint64_t v, Cijfer c) noexcept
{
    const uint8_t r = static_cast<uint8_t>(static_cast<uint8_t>(c) - 1);
    uint64_t rest = v >> 5;
    *p++ = static_cast<uint8_t>(r | (v & 0x1F) << 2 | (rest != 0 ? 0x80 : 0));
    while (rest != 0) {
        const uint64_t verder = rest >> 7;
        *p++ = static_cast<uint8_t>((rest & 0x7F) | (verder != 0 ? 0x80 : 0));
        rest = verder;
    }
    return p;
}

} // namespace codering

class Geschiedenis {
public:
    // The reviews in order, each decoded as it is reached (and so handed out by value: a forward
    // iterator to the standard's concepts, an input iterator to the older algorithms).
    class Iterator {
    public:
        using iterator_concept = std::forward_iterator_tag;
        using iterator_category = std::input_iterator_tag;
        using value_type = Herhaling;
        using difference_type = std::ptrdiff_t;
        using reference = Herhaling;
        using pointer = void;

        Iterator() = default;
        Herhaling operator*() const noexcept { return m_huidig; }
        Iterator &operator++() noexcept
        {
            m_pos = m_volgende;
            m_eerste = false;
            if (m_pos != m_eind)
                lees();
            return *this;
        }
        Iterator operator++(int) noexcept
        {
            Iterator oud = *this;
            ++*this;
            return oud;
        }
        bool operator==(const Iterator &ander) const noexcept { return m_pos == ander.m_pos; }

    private:
        friend class Geschiedenis;
        Iterator(const uint8_t *pos, const uint8_t *eind, bool eerste) noexcept
            : m_pos(pos), m_volgende(pos), m_eind(eind), m_eerste(eerste)
        {
            if (m_pos != m_eind)
                lees();
        }
        // Decodes the review at m_pos.
        void lees() noexcept
        {
            const uint8_t *p = m_pos;
            uint8_t b = *p++;
            const auto cijfer = static_cast<Cijfer>((b & 3) + 1);
            uint64_t v = (b >> 2) & 0x1F;
            for (unsigned schuif = 5; b & 0x80; schuif += 7) {
                b = *p++;
                v |= static_cast<uint64_t>(b & 0x7F) << schuif;
            }
            m_huidig.tijd = m_eerste ? static_cast<int64_t>((v >> 1) ^ (~(v & 1) + 1))
                                     : static_cast<int64_t>(static_cast<uint64_t>(m_huidig.tijd) + v);
            m_huidig.cijfer = cijfer;
            m_volgende = p;
        }

        const uint8_t *m_pos = nullptr;      // the first byte of the current review; m_eind at the end
        const uint8_t *m_volgende = nullptr; // the first byte after it
        const uint8_t *m_eind = nullptr;
        bool m_eerste = false;
        Herhaling m_huidig;
    };

    // Builds histories one after the other from their reviews, in room it keeps between them, and
    // makes each in one block of exactly its size: for reading many histories from a file.
    class Bouwer {
    public:
        // Forgets the reviews of the history before.
        void begin() noexcept
        {
            m_gebruikt = 0;
            m_aantal = 0;
        }
        // Adds a review after the others; refused (false, nothing changed) as Geschiedenis::voegToe
        // refuses one.
        [[nodiscard]] bool voegToe(Herhaling h)
        {
            if (!codering::geldigCijfer(h.cijfer) || (m_aantal > 0 && h.tijd < m_laatsteTijd))
                return false;
            if (m_gebruikt + codering::maxBytesPerHerhaling > m_bytes.size() || m_aantal == UINT32_MAX)
                maakRuimte();
            const uint64_t v = m_aantal > 0 ? static_cast<uint64_t>(h.tijd) - static_cast<uint64_t>(m_laatsteTijd)
                                            : codering::zigzag(h.tijd);
            m_gebruikt = static_cast<size_t>(codering::schrijf(m_bytes.data() + m_gebruikt, v, h.cijfer) -
                                             m_bytes.data());
            ++m_aantal;
            m_laatsteTijd = h.tijd;
            m_laatsteCijfer = h.cijfer;
            return true;
        }
        size_t aantal() const noexcept { return m_aantal; }
        // The reviews added since begin() as a history (empty when there were none).
        Geschiedenis maak() const;

    private:
        // Room for one more review in m_bytes; throws std::length_error past what a history can hold.
        void maakRuimte();
        std::vector<uint8_t> m_bytes;
        size_t m_gebruikt = 0;
        uint32_t m_aantal = 0;
        int64_t m_laatsteTijd = 0;
        Cijfer m_laatsteCijfer = Cijfer::Goed;
    };

    Geschiedenis() noexcept = default;
    // All of `herhalingen` at once, in one block of exactly the size they need. Throws
    // std::invalid_argument when a review is older than the one before it or its rating lies outside 1–4.
    explicit Geschiedenis(std::span<const Herhaling> herhalingen);
    Geschiedenis(const Geschiedenis &ander);
    Geschiedenis(Geschiedenis &&ander) noexcept : m_blok(ander.m_blok) { ander.m_blok = nullptr; }
    Geschiedenis &operator=(const Geschiedenis &ander);
    Geschiedenis &operator=(Geschiedenis &&ander) noexcept;
    ~Geschiedenis();

    // Adds a review after the others. Refused (false, nothing changed) when it is older than the last
    // review or its rating lies outside 1–4; a review of the same second as the last is taken. The
    // block grows by half again when full, so adding many costs few allocations.
    [[nodiscard]] bool voegToe(Herhaling h);

    size_t aantal() const noexcept;
    bool leeg() const noexcept { return m_blok == nullptr; }
    std::optional<Herhaling> laatste() const noexcept;
    void wis() noexcept;

    Iterator begin() const noexcept;
    Iterator end() const noexcept;

    // The same reviews in the same order.
    bool operator==(const Geschiedenis &ander) const noexcept;

    // Bytes held for the reviews (their block, header included), 0 when empty.
    size_t geheugen() const noexcept;

private:
    struct Blok;
    Blok *m_blok = nullptr;
};

static_assert(sizeof(Geschiedenis) == sizeof(void *), "a history sits in every question record, twice");

} // namespace kw
