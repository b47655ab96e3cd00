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

class Geschiedenis {
public:
    // The reviews in order, each decoded as it is reached.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Herhaling;
        using difference_type = std::ptrdiff_t;
        using reference = Herhaling;
        using pointer = void;

        Iterator() = default;
        Herhaling operator*() const noexcept { return m_huidig; }
        Iterator &operator++() noexcept;
        Iterator operator++(int) noexcept
        {
            Iterator oud = *this;
            ++*this;
            return oud;
        }
        bool operator==(const Iterator &ander) const noexcept { return m_pos == ander.m_pos; }

    private:
        friend class Geschiedenis;
        Iterator(const uint8_t *pos, const uint8_t *eind, bool eerste) noexcept;
        void lees() noexcept;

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
        [[nodiscard]] bool voegToe(Herhaling h);
        size_t aantal() const noexcept { return m_aantal; }
        // The reviews added since begin() as a history (empty when there were none).
        Geschiedenis maak() const;

    private:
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
