// The KDE vocabulary reader on any bytes (UTF-8, UTF-16, documents cut off or nested deep). A
// document it takes gives a sound bank: at least one category, every question and answer filled,
// every text well-formed UTF-8 without a control character, every question of today with its
// category as its origin. Whatever the bytes, the reader never takes more than 32 times them (and the
// fixed allowance of a small list) at its peak: every allocation is counted through the sanitizer's
// hooks.
#include "ansi.h"
#include "fuzzhulp.h"
#include "kvtml.h"
#include "woordenlijst.h"

#include <QByteArray>
#include <QString>

#include <sanitizer/allocator_interface.h>

#include <cstdint>
#include <string>

namespace {

long long s_levend = 0, s_piek = 0;

void bijMalloc(const volatile void *, size_t n)
{
    s_levend += static_cast<long long>(n);
    if (s_levend > s_piek)
        s_piek = s_levend;
}
void bijFree(const volatile void *p)
{
    s_levend -= static_cast<long long>(__sanitizer_get_allocated_size(const_cast<const void *>(p)));
}

const int s_haken = __sanitizer_install_malloc_and_free_hooks(bijMalloc, bijFree);

void zuiver(const std::string &t)
{
    KW_EIS(kw::isUtf8(t));
    for (size_t i = 0; i < t.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(t[i]);
        KW_EIS(ch >= 0x20 && ch != 0x7F);
        KW_EIS(!(ch == 0xC2 && i + 1 < t.size() && static_cast<unsigned char>(t[i + 1]) <= 0x9F));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    (void)s_haken;
    const std::string vandaag = "01-01-2026";
    const QByteArray invoer = QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString bestand = QStringLiteral("lijst");
    kw::TVragenbank b;
    const long long voor = s_levend;
    s_piek = voor;
    bool gelezen = true;
    try {
        b = kw::leesKvtml(invoer, bestand, vandaag);
    } catch (const kw::EWoordenlijst &e) {
        KW_EIS(!e.tekst().empty());
        gelezen = false;
    }
    // The bank may take 24 times the document and 1 MiB; the rest of the 32 times, and as much
    // again, is room for the reader.
    const long long piek = s_piek - voor;
    KW_EIS(piek <= 32 * static_cast<long long>(size) + 2 * (1 << 20));
    if (!gelezen)
        return 0;

    kwfuzz::controleerBank(b);
    KW_EIS(b.AantCat() >= 1);
    for (int32_t c = 1; c <= b.AantCat(); ++c) {
        KW_EIS(b.AantVragen(c) >= 1);
        zuiver(b.CatNaam(c));
        for (int32_t c2 = 1; c2 < c; ++c2)
            KW_EIS(b.CatNaam(c2) != b.CatNaam(c));
        for (int32_t q = 1; q <= b.AantVragen(c); ++q) {
            KW_EIS(!b.opgave(c, q)->Vraag.empty() && !b.opgave(c, q)->Antwoord.empty());
            zuiver(b.opgave(c, q)->Vraag);
            zuiver(b.opgave(c, q)->Antwoord);
            KW_EIS(b.opgave(c, q)->HerkomstCat == b.CatNaam(c));
            KW_EIS(b.opgave(c, q)->Laatst == vandaag && b.opgave(c, q)->Wave.empty());
            KW_EIS(b.opgave(c, q)->Goed == 0 && b.opgave(c, q)->Fout == 0 && b.opgave(c, q)->Gehad == 0);
        }
    }
    return 0;
}
