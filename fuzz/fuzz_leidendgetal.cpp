// The merge's reading of counts on any bytes: name lines and leading numbers read in turn (the first
// byte chooses which comes when), each number as worked out here from the rest of the data: blanks,
// tabs and line ends skipped, the number up to the next blank or control character, the rest of its
// line passed over, 0 at the end of the data, "Invalid numeric input" for anything else.
#include "bijladen.h"
#include "errors.h"
#include "fuzzhulp.h"
#include "intconv.h"

#include <cstdint>
#include <optional>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const unsigned keuzes = data[0];
    kw::RegelLezer lezer(std::string_view(reinterpret_cast<const char *>(data) + 1, size - 1));
    // The lines as the reader sees them: a byte-order mark at the start is no part of them.
    const std::string_view invoer = lezer.data();
    for (unsigned stap = 0; stap < 64 && !lezer.opEinde(); ++stap) {
        const size_t voor = lezer.positie();
        if (keuzes >> (stap % 8) & 1) {
            lezer.volgende();
            KW_EIS(lezer.positie() > voor);
            continue;
        }
        // What the number must be.
        size_t p = voor;
        while (p < invoer.size() && (invoer[p] == ' ' || invoer[p] == '\t' || invoer[p] == '\r' || invoer[p] == '\n'))
            ++p;
        const size_t begin = p;
        while (p < invoer.size() && static_cast<unsigned char>(invoer[p]) > ' ' && invoer[p] != '\x7f')
            ++p;
        const bool opEinde = begin == invoer.size();
        const std::optional<int32_t> verwacht = opEinde ? std::optional<int32_t>(0)
                                                        : kw::probeerStrToInt(invoer.substr(begin, p - begin));
        try {
            const int32_t n = kw::leesLeidendGetal(lezer);
            KW_EIS(verwacht && n == *verwacht);
        } catch (const kw::EInOutError &f) {
            KW_EIS(!verwacht);
            KW_EIS(f.tekst() == "Invalid numeric input");
            return 0;
        }
        if (opEinde) {
            KW_EIS(lezer.opEinde());
            break;
        }
        // The rest of the number's line is passed over: the reader stands after a line end or at the end.
        size_t na = invoer.find_first_of("\r\n", p);
        if (na == std::string_view::npos)
            na = invoer.size();
        else if (invoer[na] == '\r' && na + 1 < invoer.size() && invoer[na + 1] == '\n')
            na += 2;
        else
            na += 1;
        KW_EIS(lezer.positie() == na);
    }
    return 0;
}
