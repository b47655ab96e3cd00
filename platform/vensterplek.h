#pragma once
// The place of one of the program's windows. Once the windows are set up (maakVensters), the window
// is built the first time something asks for it with bouw(), and then kept for the run like one built
// at start: it keeps its state between showings. alsGebouwd() asks without building. Before the
// windows are set up, and after they are cleared, both give null.
#include <functional>
#include <utility>

namespace kw {

template <class T>
class VensterPlek {
public:
    using Maker = std::function<T *()>;

    // From now on the window is built by `maker` when first needed.
    void zetMaker(Maker maker)
    {
        m_venster = nullptr;
        m_maker = std::move(maker);
    }
    // Forgets the window (its owner deletes it) and the maker.
    void wis()
    {
        m_venster = nullptr;
        m_maker = nullptr;
    }

    // The window, built now if it was not yet.
    T *bouw()
    {
        if (!m_venster && m_maker)
            m_venster = m_maker();
        return m_venster;
    }

    // The window only when it was built already; builds nothing.
    T *alsGebouwd() const { return m_venster; }

private:
    T *m_venster = nullptr;
    Maker m_maker;
};

} // namespace kw
