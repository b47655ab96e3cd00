#include "geschiedenis.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace kw {

static_assert(std::forward_iterator<Geschiedenis::Iterator>);

// The block behind a history: the last review (for adding one and for laatste() without decoding the
// rest), the counts, then the encoded reviews.
//
// A review is a number v and its rating r (0–3 for 1–4): v is the gap in seconds after the review
// before it, or for the first review its time zigzagged (0, -1, 1, -2, … as 0, 1, 2, 3, …) so that
// times before 1970 cost no more than those after. The first byte holds r in its two lowest bits and
// the lowest five bits of v above them; the rest of v follows seven bits a byte, the high bit of every
// byte telling whether another comes. A day's gap takes three bytes, one of two years four.
struct Geschiedenis::Blok {
    int64_t laatsteTijd;
    uint32_t aantal;
    uint32_t gebruikt;
    uint32_t ruimte;
    uint8_t laatsteCijfer;

    uint8_t *bytes() noexcept { return reinterpret_cast<uint8_t *>(this + 1); }
    const uint8_t *bytes() const noexcept { return reinterpret_cast<const uint8_t *>(this + 1); }
};

namespace {

using codering::geldigCijfer;
using codering::maxBytesPerHerhaling;
using codering::schrijf;
using codering::zigzag;

size_t lengte(uint64_t v) noexcept
{
    size_t n = 1;
    for (v >>= 5; v != 0; v >>= 7)
        ++n;
    return n;
}

// The number of a review for the one before it (none for the first).
uint64_t waarde(const Herhaling &h, const Herhaling *vorige) noexcept
{
    return vorige ? static_cast<uint64_t>(h.tijd) - static_cast<uint64_t>(vorige->tijd) : zigzag(h.tijd);
}

} // namespace

void Geschiedenis::Bouwer::maakRuimte()
{
    if (m_aantal == std::numeric_limits<uint32_t>::max() ||
        m_gebruikt + maxBytesPerHerhaling > std::numeric_limits<uint32_t>::max())
        throw std::length_error("te veel herhalingen");
    if (m_gebruikt + maxBytesPerHerhaling > m_bytes.size())
        // Never beyond what the block's counts can hold, so that the check above comes first.
        m_bytes.resize(std::min<size_t>(std::max<size_t>(m_bytes.size() * 2, 64), std::numeric_limits<uint32_t>::max()));
}

Geschiedenis Geschiedenis::Bouwer::maak() const
{
    Geschiedenis g;
    if (m_aantal == 0)
        return g;
    void *geheugen = std::malloc(sizeof(Blok) + m_gebruikt);
    if (!geheugen)
        throw std::bad_alloc();
    g.m_blok = static_cast<Blok *>(geheugen);
    g.m_blok->aantal = m_aantal;
    g.m_blok->gebruikt = static_cast<uint32_t>(m_gebruikt);
    g.m_blok->ruimte = static_cast<uint32_t>(m_gebruikt);
    g.m_blok->laatsteTijd = m_laatsteTijd;
    g.m_blok->laatsteCijfer = static_cast<uint8_t>(m_laatsteCijfer);
    std::memcpy(g.m_blok->bytes(), m_bytes.data(), m_gebruikt);
    return g;
}

Geschiedenis::Geschiedenis(std::span<const Herhaling> herhalingen)
{
    if (herhalingen.empty())
        return;
    Bouwer bouwer;
    for (const Herhaling &h : herhalingen)
        if (!bouwer.voegToe(h))
            throw std::invalid_argument(geldigCijfer(h.cijfer) ? "herhaling ouder dan de vorige" : "cijfer buiten 1-4");
    *this = bouwer.maak();
}

Geschiedenis::Geschiedenis(const Geschiedenis &ander)
{
    if (!ander.m_blok)
        return;
    const size_t grootte = sizeof(Blok) + ander.m_blok->gebruikt;
    void *geheugen = std::malloc(grootte);
    if (!geheugen)
        throw std::bad_alloc();
    std::memcpy(geheugen, ander.m_blok, grootte);
    m_blok = static_cast<Blok *>(geheugen);
    m_blok->ruimte = m_blok->gebruikt;
}

Geschiedenis &Geschiedenis::operator=(const Geschiedenis &ander)
{
    if (this != &ander) {
        Geschiedenis kopie(ander);
        *this = std::move(kopie);
    }
    return *this;
}

Geschiedenis &Geschiedenis::operator=(Geschiedenis &&ander) noexcept
{
    if (this != &ander) {
        std::free(m_blok);
        m_blok = ander.m_blok;
        ander.m_blok = nullptr;
    }
    return *this;
}

Geschiedenis::~Geschiedenis() { std::free(m_blok); }

void Geschiedenis::wis() noexcept
{
    std::free(m_blok);
    m_blok = nullptr;
}

bool Geschiedenis::voegToe(Herhaling h)
{
    if (!geldigCijfer(h.cijfer))
        return false;
    if (!m_blok) {
        const Herhaling een[] = {h};
        *this = Geschiedenis(een);
        return true;
    }
    if (h.tijd < m_blok->laatsteTijd)
        return false;
    if (m_blok->aantal == std::numeric_limits<uint32_t>::max())
        throw std::length_error("te veel herhalingen");
    const Herhaling vorige{m_blok->laatsteTijd, static_cast<Cijfer>(m_blok->laatsteCijfer)};
    const uint64_t v = waarde(h, &vorige);
    const size_t nodig = static_cast<size_t>(m_blok->gebruikt) + lengte(v);
    if (nodig > m_blok->ruimte) {
        constexpr size_t grens = std::numeric_limits<uint32_t>::max();
        if (nodig > grens)
            throw std::length_error("te veel herhalingen");
        size_t ruimte = static_cast<size_t>(m_blok->ruimte) + m_blok->ruimte / 2;
        ruimte = std::max(ruimte, nodig + maxBytesPerHerhaling);
        ruimte = std::min(ruimte, grens);
        void *geheugen = std::realloc(m_blok, sizeof(Blok) + ruimte);
        if (!geheugen)
            throw std::bad_alloc();
        m_blok = static_cast<Blok *>(geheugen);
        m_blok->ruimte = static_cast<uint32_t>(ruimte);
    }
    schrijf(m_blok->bytes() + m_blok->gebruikt, v, h.cijfer);
    m_blok->gebruikt = static_cast<uint32_t>(nodig);
    ++m_blok->aantal;
    m_blok->laatsteTijd = h.tijd;
    m_blok->laatsteCijfer = static_cast<uint8_t>(h.cijfer);
    return true;
}

size_t Geschiedenis::aantal() const noexcept { return m_blok ? m_blok->aantal : 0; }

std::optional<Herhaling> Geschiedenis::laatste() const noexcept
{
    if (!m_blok)
        return std::nullopt;
    return Herhaling{m_blok->laatsteTijd, static_cast<Cijfer>(m_blok->laatsteCijfer)};
}

Geschiedenis::Iterator Geschiedenis::begin() const noexcept
{
    if (!m_blok)
        return Iterator();
    return Iterator(m_blok->bytes(), m_blok->bytes() + m_blok->gebruikt, true);
}

Geschiedenis::Iterator Geschiedenis::end() const noexcept
{
    if (!m_blok)
        return Iterator();
    const uint8_t *eind = m_blok->bytes() + m_blok->gebruikt;
    return Iterator(eind, eind, false);
}

bool Geschiedenis::operator==(const Geschiedenis &ander) const noexcept
{
    // The encoding is the same for the same reviews, so the bytes tell.
    if (!m_blok || !ander.m_blok)
        return m_blok == ander.m_blok;
    return m_blok->aantal == ander.m_blok->aantal && m_blok->gebruikt == ander.m_blok->gebruikt &&
           std::memcmp(m_blok->bytes(), ander.m_blok->bytes(), m_blok->gebruikt) == 0;
}

size_t Geschiedenis::geheugen() const noexcept { return m_blok ? sizeof(Blok) + m_blok->ruimte : 0; }

} // namespace kw
