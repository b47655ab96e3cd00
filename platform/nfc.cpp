// Kept apart from the code page (ansi.cpp), so that what needs only the code page does not link
// the Unicode library.
#include "ansi.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>

namespace kw {

std::string nfc(std::string_view utf8)
{
    if (isAscii(utf8))
        return std::string(utf8);
    utf8proc_uint8_t *uit = nullptr;
    const utf8proc_ssize_t n = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t *>(utf8.data()),
                                            static_cast<utf8proc_ssize_t>(utf8.size()), &uit,
                                            utf8proc_option_t(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> vrij(uit, &std::free);
    if (n < 0)
        return std::string(utf8);
    return std::string(reinterpret_cast<const char *>(uit), static_cast<size_t>(n));
}

} // namespace kw
