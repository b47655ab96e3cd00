#include "codec.h"

#include "ansi.h"

#include <QLineEdit>

#include <algorithm>

namespace kw {

QString naarQt(std::string_view tekst)
{
    return QString::fromUtf8(tekst.data(), static_cast<qsizetype>(tekst.size()));
}

QString naarQt(const std::string &tekst) { return naarQt(std::string_view(tekst)); }

std::string vanQt(const QString &tekst) { return tekst.toStdString(); }

QString ansiNaarQt(std::string_view bytes)
{
    QString uit(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar *d = uit.data();
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        d[i] = QChar(static_cast<char16_t>(ansiNaarUnicode(b)));
    }
    return uit;
}

std::string naarAnsi(const QString &tekst, bool *ok)
{
    std::string uit;
    uit.reserve(static_cast<size_t>(tekst.size()));
    bool alles = true;
    for (const QChar ch : tekst) {
        const std::optional<unsigned char> b = unicodeNaarAnsi(ch.unicode());
        alles = alles && b;
        uit += static_cast<char>(b ? *b : '?');
    }
    if (ok)
        *ok = alles;
    return uit;
}

bool isAnsi(const QString &tekst)
{
    return std::all_of(tekst.cbegin(), tekst.cend(), [](QChar ch) { return unicodeNaarAnsi(ch.unicode()).has_value(); });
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

bool isBewaarbaar(const QString &tekst) { return std::none_of(tekst.cbegin(), tekst.cend(), isBesturingsteken); }

QValidator::State TekstValidator::validate(QString &input, int &pos) const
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
    return Acceptable;
}

void tekstInvoer(QLineEdit *edit) { edit->setValidator(new TekstValidator(edit)); }

} // namespace kw
