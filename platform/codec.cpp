#include "codec.h"

#include "ansi.h"

#include <QLineEdit>

#include <algorithm>

namespace kw {

namespace {

int naarByte(char16_t c)
{
    const std::optional<unsigned char> b = unicodeNaarAnsi(c);
    return b ? int(*b) : -1;
}

} // namespace

QString naarQt(std::string_view bytes)
{
    QString uit(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar *d = uit.data();
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        d[i] = QChar(static_cast<char16_t>(ansiNaarUnicode(b)));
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
