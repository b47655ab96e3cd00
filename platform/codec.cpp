#include "codec.h"

#include <QLineEdit>

#include <algorithm>

namespace kw {

namespace {

// Bytes 80..9F of Windows-1252. The five bytes the code page leaves undefined (81 8D 8F 90 9D)
// map to the control characters of the same number, so every byte survives the way there and back.
constexpr char16_t hoog[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int naarByte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (hoog[i] == c)
            return 0x80 + i;
    return -1;
}

} // namespace

QString naarQt(std::string_view bytes)
{
    QString uit(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar *d = uit.data();
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        d[i] = QChar(b >= 0x80 && b < 0xA0 ? hoog[b - 0x80] : char16_t(b));
    }
    return uit;
}

QString naarQt(const std::string &bytes)
{
    return naarQt(std::string_view(bytes));
}

std::string naarAnsi(const QString &tekst, bool *ok)
{
    std::string uit;
    uit.reserve(static_cast<size_t>(tekst.size()));
    bool alles = true;
    for (const QChar ch : tekst) {
        const int b = naarByte(ch.unicode());
        if (b < 0) {
            alles = false;
            uit += '?';
        } else {
            uit += static_cast<char>(b);
        }
    }
    if (ok)
        *ok = alles;
    return uit;
}

bool isAnsi(const QString &tekst)
{
    for (const QChar ch : tekst)
        if (naarByte(ch.unicode()) < 0)
            return false;
    return true;
}

bool isBesturingsteken(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

QString zonderBesturingstekens(QString tekst)
{
    tekst.removeIf(isBesturingsteken);
    return tekst;
}

bool isBewaarbaar(const QString &tekst)
{
    for (const QChar ch : tekst)
        if (isBesturingsteken(ch) || naarByte(ch.unicode()) < 0)
            return false;
    return true;
}

QValidator::State AnsiValidator::validate(QString &input, int &pos) const
{
    // The cursor keeps its place among the characters that stay.
    qsizetype weg = 0;
    for (qsizetype i = 0; i < input.size() && i < pos; ++i)
        if (isBesturingsteken(input[i]))
            ++weg;
    if (weg > 0 || std::any_of(input.cbegin(), input.cend(), isBesturingsteken)) {
        input.removeIf(isBesturingsteken);
        pos -= int(weg);
    }
    return isAnsi(input) ? Acceptable : Invalid;
}

void alleenAnsi(QLineEdit *edit)
{
    edit->setValidator(new AnsiValidator(edit));
}

} // namespace kw
