// The schedule's section of a lesson file read from any bytes: it is either refused with a line of the
// section and a message, or what was read keeps the section's rules, writes back to bytes that read the
// same, and writes those bytes again. Every history built review by review is the same as the one read.
// The first byte chooses the lesson's size (which questions exist) and whether the marker line comes
// first, so that the rest of the data reaches the lines after it.
#include "fuzzhulp.h"
#include "leerschema.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

constexpr int64_t markeringRegel = 1000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const unsigned keuze = data[0];
    const int32_t categorieen = 1 + int32_t(keuze & 3);
    const int32_t vragen = 1 + int32_t((keuze >> 2) & 15) * 64;
    std::string tekst;
    if (keuze & 0x80)
        tekst = std::string(kw::leerschemaMarkering) + "\r\n";
    tekst.append(reinterpret_cast<const char *>(data) + 1, size - 1);

    const kw::VraagBestaat bestaat = [&](int32_t c, int32_t q) {
        return c >= 1 && c <= categorieen && q >= 1 && q <= vragen;
    };
    const std::vector<std::string_view> regels = kw::splitsRegels(tekst);
    const kw::LeerschemaLezing l = kw::leesLeerschema(regels, markeringRegel, bestaat);
    if (l.fout) {
        KW_EIS(l.fout->regel >= markeringRegel && l.fout->regel <= markeringRegel + int64_t(regels.size()));
        KW_EIS(!l.fout->tekst.empty() && l.fout->tekst.back() == '.');
        KW_EIS(l.geschiedenissen.empty() && l.schema == kw::Leerschema{});
        return 0;
    }

    // The rules of the section hold for what was read.
    const kw::Leerschema &s = l.schema;
    KW_EIS(s.versie == kw::Leerschema::huidigeVersie);
    KW_EIS(s.retentie >= kw::Leerschema::minRetentie && s.retentie <= kw::Leerschema::maxRetentie);
    KW_EIS(s.gewichten.empty() || s.gewichten.size() == kw::Leerschema::aantalGewichten);
    for (size_t i = 0; i < l.geschiedenissen.size(); ++i) {
        const kw::VraagGeschiedenis &v = l.geschiedenissen[i];
        KW_EIS(bestaat(v.cat, v.vraag) && v.richting <= 1 && !v.herhalingen.leeg());
        if (i > 0) {
            const kw::VraagGeschiedenis &w = l.geschiedenissen[i - 1];
            KW_EIS(std::tie(w.cat, w.vraag, w.richting) < std::tie(v.cat, v.vraag, v.richting));
        }
        kw::Geschiedenis stuk;
        size_t n = 0;
        for (const kw::Herhaling h : v.herhalingen) {
            KW_EIS(stuk.voegToe(h));
            ++n;
        }
        KW_EIS(n == v.herhalingen.aantal() && stuk == v.herhalingen);
        KW_EIS(stuk.laatste()->tijd == v.herhalingen.laatste()->tijd);
    }

    std::string geschreven;
    kw::schrijfLeerschema(geschreven, s, l.geschiedenissen);
    if (geschreven.empty()) {
        KW_EIS(l.geschiedenissen.empty() && s.standaard());
        return 0;
    }
    const std::vector<std::string_view> terug = kw::splitsRegels(geschreven);
    const kw::LeerschemaLezing l2 = kw::leesLeerschema(terug, markeringRegel, bestaat);
    KW_EIS(!l2.fout);
    KW_EIS(l2.schema == s && l2.geschiedenissen == l.geschiedenissen);
    std::string opnieuw;
    kw::schrijfLeerschema(opnieuw, l2.schema, l2.geschiedenissen);
    KW_EIS(opnieuw == geschreven);
    return 0;
}
