#include "kvtml.h"

#include "ansi.h"
#include "codec.h"
#include "woordenlijst.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <algorithm>
#include <unordered_map>

namespace kw {

namespace {

struct Woord {
    QString id;
    qint64 regel = 0;
    int plaats = 0;  // 1 for the document's first entry
    QHash<QString, QString> vertaling;  // translation id -> text
};

struct Les {
    QString naam;  // the names of the lesson and those around it, joined with " / "
    qint64 regel = 0;
    QStringList woorden;  // entry ids in the lesson's order
};

[[noreturn]] void weiger(const QString &tekst)
{
    throw EWoordenlijst(naarAnsi(tekst));
}

QString woordNaam(const Woord &w)
{
    return QStringLiteral("Woord %1 (id %2, regel %3)").arg(w.plaats).arg(w.id).arg(w.regel);
}

class Lezer {
public:
    explicit Lezer(const QByteArray &data) : x(data) {}

    void lees()
    {
        if (!x.readNextStartElement())
            fout();
        if (x.name() != QLatin1String("kvtml"))
            weiger(QStringLiteral("Het bestand is geen KVTML-document"));
        const QString versie = x.attributes().value(QLatin1String("version")).toString();
        if (!versie.startsWith(QLatin1Char('2')))
            weiger(QStringLiteral("Het bestand is een KVTML-document van versie %1; Kwistelen leest alleen versie 2")
                       .arg(versie.isEmpty() ? QStringLiteral("1") : versie));
        while (x.readNextStartElement()) {
            if (x.name() == QLatin1String("identifiers"))
                leesTalen();
            else if (x.name() == QLatin1String("entries"))
                leesWoorden();
            else if (x.name() == QLatin1String("lessons"))
                leesLessen();
            else
                x.skipCurrentElement();
        }
        // Whatever follows the root element must be well-formed too.
        while (!x.atEnd())
            x.readNext();
        if (x.hasError())
            fout();
    }

    QXmlStreamReader x;
    QStringList talen;
    QList<Woord> woorden;
    QHash<QString, int> woordNr;  // entry id -> index in woorden
    QSet<QString> dubbel;         // ids of more than one entry
    QList<Les> lessen;

private:
    [[noreturn]] void fout()
    {
        weiger(QStringLiteral("Het bestand is geen geldig KVTML-document: %1 (regel %2)")
                   .arg(x.errorString())
                   .arg(x.lineNumber()));
    }
    void controleer()
    {
        if (x.hasError())
            fout();
    }

    void leesTalen()
    {
        while (x.readNextStartElement()) {
            if (x.name() == QLatin1String("identifier")) {
                const QString id = x.attributes().value(QLatin1String("id")).toString();
                if (!talen.contains(id))
                    talen << id;
            }
            x.skipCurrentElement();
        }
        controleer();
    }

    void leesWoorden()
    {
        while (x.readNextStartElement()) {
            if (x.name() != QLatin1String("entry")) {
                x.skipCurrentElement();
                continue;
            }
            Woord w;
            w.id = x.attributes().value(QLatin1String("id")).toString();
            w.regel = x.lineNumber();
            w.plaats = static_cast<int>(woorden.size()) + 1;
            while (x.readNextStartElement()) {
                if (x.name() != QLatin1String("translation")) {
                    x.skipCurrentElement();
                    continue;
                }
                const QString tid = x.attributes().value(QLatin1String("id")).toString();
                QString tekst;
                while (x.readNextStartElement()) {
                    if (x.name() == QLatin1String("text"))
                        tekst = x.readElementText(QXmlStreamReader::IncludeChildElements);
                    else
                        x.skipCurrentElement();  // comments, pictures, sound, grades
                }
                w.vertaling.insert(tid, tekst.trimmed());
            }
            controleer();
            // An id used twice matters only when a lesson names it.
            if (woordNr.contains(w.id))
                dubbel.insert(w.id);
            else
                woordNr.insert(w.id, static_cast<int>(woorden.size()));
            woorden << w;
        }
        controleer();
    }

    void leesLessen()
    {
        while (x.readNextStartElement()) {
            if (x.name() == QLatin1String("container"))
                leesLes(1);
            else
                x.skipCurrentElement();
        }
        controleer();
    }

    // One lesson, at its start tag; the lessons inside it follow it in `lessen`, and get its name in
    // front of theirs once it is known (the name may come after them).
    void leesLes(int diepte)
    {
        if (diepte > 64)
            weiger(QStringLiteral("De lessen op regel %1 zitten te diep in elkaar").arg(x.lineNumber()));
        const qsizetype plaats = lessen.size();
        lessen << Les{QString(), x.lineNumber(), {}};
        QString naam;
        QStringList ids;
        while (x.readNextStartElement()) {
            if (x.name() == QLatin1String("name")) {
                naam = x.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            } else if (x.name() == QLatin1String("entry")) {
                ids << x.attributes().value(QLatin1String("id")).toString();
                x.skipCurrentElement();
            } else if (x.name() == QLatin1String("container")) {
                leesLes(diepte + 1);
            } else {
                x.skipCurrentElement();
            }
        }
        controleer();
        lessen[plaats].naam = naam;
        lessen[plaats].woorden = ids;
        for (qsizetype i = plaats + 1; i < lessen.size(); ++i)
            lessen[i].naam = naam + QStringLiteral(" / ") + lessen[i].naam;
    }
};

// A text of the file as a text of the bank.
std::string alsTekst(const QString &tekst, const QString &wie)
{
    if (tekst.contains(QLatin1Char('\n')) || tekst.contains(QLatin1Char('\r')))
        weiger(wie + QStringLiteral(" bevat een regeleinde"));
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        if (isBesturingsteken(tekst[i]))
            weiger(wie + QStringLiteral(" bevat een stuurteken (U+%1)")
                             .arg(QString::number(tekst[i].unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'))));
        if (!isAnsi(QString(tekst[i]))) {
            const char32_t c = tekst[i].isHighSurrogate() && i + 1 < tekst.size()
                                   ? QChar::surrogateToUcs4(tekst[i], tekst[i + 1])
                                   : tekst[i].unicode();
            weiger(wie + QStringLiteral(" bevat een teken dat Kwistelen niet kan bewaren (U+%1)")
                             .arg(QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, QLatin1Char('0'))));
        }
    }
    return naarAnsi(tekst);
}

// Whether the document is UTF-8: no byte-order mark of another encoding and no other encoding in its
// XML declaration (UTF-8 is what XML takes without one).
bool isUtf8Document(const QByteArray &data)
{
    if (data.startsWith("\xFE\xFF") || data.startsWith("\xFF\xFE") || data.startsWith(QByteArray("\0\0", 2)) ||
        (data.size() >= 2 && (data[0] == '\0' || data[1] == '\0')))
        return false;
    const qsizetype begin = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    if (data.mid(begin, 5) != "<?xml")
        return true;
    const qsizetype eind = data.indexOf("?>", begin);
    const QString verklaring = QString::fromLatin1(data.mid(begin, eind < 0 ? 200 : eind - begin));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']")).match(verklaring);
    if (!m.hasMatch())
        return true;
    const QString naam = m.captured(1).toLower();
    return naam == QLatin1String("utf-8") || naam == QLatin1String("utf8");
}

// A UTF-8 document with a byte that is not UTF-8 is refused naming the line of the first such
// byte, and the entry it stands in. (Qt's reader decodes ahead of what it has read and would name
// an earlier line.)
void controleerUtf8(const QByteArray &data)
{
    if (!isUtf8Document(data))
        return;
    const size_t fout = eersteFouteUtf8(std::string_view(data.constData(), static_cast<size_t>(data.size())));
    if (fout == std::string_view::npos)
        return;
    // Lines end with LF, CR LF or a lone CR, as XML has it.
    qint64 regel = 1;
    for (size_t i = 0; i < fout; ++i)
        if (data[qsizetype(i)] == '\n' || (data[qsizetype(i)] == '\r' && (i + 1 >= fout || data[qsizetype(i + 1)] != '\n')))
            ++regel;
    // The entry the byte stands in: what the reader finds open when the document stops before it.
    QXmlStreamReader x(data.left(qsizetype(fout)));
    QStringList open;
    int plaats = 0;
    QString id;
    bool inWoord = false;
    while (!x.atEnd()) {
        const QXmlStreamReader::TokenType t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (x.name() == QLatin1String("entry") && !open.isEmpty() && open.last() == QLatin1String("entries") &&
                open.size() == 2) {
                ++plaats;
                id = x.attributes().value(QLatin1String("id")).toString();
                inWoord = true;
            }
            open << x.name().toString();
        } else if (t == QXmlStreamReader::EndElement) {
            if (!open.isEmpty())
                open.removeLast();
            if (open.size() == 2 && x.name() == QLatin1String("entry"))
                inWoord = false;
        }
    }
    const QString byte = QString::number(static_cast<unsigned char>(data[qsizetype(fout)]), 16).toUpper().rightJustified(2, QLatin1Char('0'));
    weiger(inWoord ? QStringLiteral("Regel %1 (woord %2, id %3) is geen geldige UTF-8-tekst (byte %4)")
                         .arg(regel)
                         .arg(plaats)
                         .arg(id, byte)
                   : QStringLiteral("Regel %1 is geen geldige UTF-8-tekst (byte %2)").arg(regel).arg(byte));
}

} // namespace

TVragenbank leesKvtml(const QByteArray &data, const QString &bestandsCategorie, const std::string &vandaag)
{
    controleerUtf8(data);
    Lezer l(data);
    l.lees();

    // The languages: declared ones first, then those only the entries use.
    QStringList talen = l.talen;
    {
        QStringList extra;
        for (const Woord &w : l.woorden)
            for (auto it = w.vertaling.cbegin(); it != w.vertaling.cend(); ++it)
                if (!talen.contains(it.key()) && !extra.contains(it.key()))
                    extra << it.key();
        std::sort(extra.begin(), extra.end(), [](const QString &a, const QString &b) {
            bool okA = false, okB = false;
            const qlonglong na = a.toLongLong(&okA), nb = b.toLongLong(&okB);
            if (okA != okB)
                return okA;
            return okA ? na < nb : a < b;
        });
        talen << extra;
    }
    if (l.woorden.isEmpty())
        weiger(QStringLiteral("Het bestand bevat geen woorden"));
    if (talen.size() < 2)
        weiger(QStringLiteral("Het bestand heeft maar \u00e9\u00e9n taal: er is geen taal voor de antwoorden"));
    const QString taalV = talen[0], taalA = talen[1];

    // Every entry is checked, also one that no lesson uses.
    struct Paar {
        std::string vraag, antwoord;
    };
    std::vector<Paar> paren;
    paren.reserve(static_cast<size_t>(l.woorden.size()));
    for (const Woord &w : l.woorden) {
        const QString v = w.vertaling.value(taalV), a = w.vertaling.value(taalA);
        if (v.isEmpty())
            weiger(woordNaam(w) + QStringLiteral(" heeft geen vraag"));
        if (a.isEmpty())
            weiger(woordNaam(w) + QStringLiteral(" heeft geen antwoord"));
        paren.push_back({alsTekst(v, woordNaam(w)), alsTekst(a, woordNaam(w))});
    }

    TVragenbank bank;
    std::unordered_map<std::string, int32_t> nummer;
    auto voegToe = [&](const std::string &cat, const Paar &p) {
        auto [it, nieuw] = nummer.try_emplace(cat, 0);
        if (nieuw) {
            it->second = bank.nieuweCategorie(cat);
            bank.rijenOpMaat(it->second);
        }
        const int32_t c = it->second;
        bank.Vraag[c].push_back(p.vraag);
        bank.Antwoord[c].push_back(p.antwoord);
        bank.HerkomstCat[c].push_back(cat);
        bank.Goed[c].push_back(0);
        bank.Fout[c].push_back(0);
        bank.Laatst[c].push_back(vandaag);
        bank.Wave[c].emplace_back();
        bank.Gehad[c].push_back(0);
        ++bank.AantVragen[c];
    };

    std::vector<uint8_t> inLes(static_cast<size_t>(l.woorden.size()), 0);
    for (const Les &les : l.lessen) {
        if (les.woorden.isEmpty())
            continue;
        const QString wie = QStringLiteral("De les \"%1\" (regel %2)").arg(les.naam).arg(les.regel);
        const std::string naam = alsTekst(les.naam, QStringLiteral("De naam van de les op regel %1").arg(les.regel));
        for (const QString &id : les.woorden) {
            const auto it = l.woordNr.constFind(id);
            if (it == l.woordNr.cend())
                weiger(wie + QStringLiteral(" noemt woord id %1, dat niet bestaat").arg(id));
            if (l.dubbel.contains(id))
                weiger(wie + QStringLiteral(" noemt woord id %1, dat meer dan \u00e9\u00e9n woord heeft").arg(id));
            inLes[static_cast<size_t>(*it)] = 1;
            voegToe(naam, paren[static_cast<size_t>(*it)]);
        }
    }
    bool zonderLes = false;
    for (size_t i = 0; i < paren.size(); ++i)
        zonderLes = zonderLes || !inLes[i];
    if (zonderLes) {
        bool ok = false;
        const std::string cat = naarAnsi(bestandsCategorie, &ok);
        if (!ok)
            weiger(QStringLiteral("Woorden buiten een les komen in een categorie met de naam van het bestand, "
                                  "maar die naam bevat een teken dat Kwistelen niet kan bewaren"));
        for (size_t i = 0; i < paren.size(); ++i)
            if (!inLes[i])
                voegToe(cat, paren[i]);
    }
    return bank;
}

} // namespace kw
