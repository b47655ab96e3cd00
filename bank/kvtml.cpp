#include "kvtml.h"

#include "ansi.h"
#include "woordenlijst.h"

#include <QBuffer>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>
#include <unordered_map>

namespace kw {

namespace {

// Control characters (U+0000..U+001F, U+007F..U+009F): none belongs in a word or a name.
bool isBesturingsteken(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

// A text of an entry, in UTF-8 as the bank holds it, and what is wrong with it as a text of the bank
// (empty when nothing is): known as it is read, while the UTF-16 of Qt's reader is at hand.
struct Vertaling {
    QString id;
    std::string tekst;
    QString fout;
    bool leeg = true;  // nothing but blanks
};

struct Woord {
    int32_t id = 0;  // number of its id among all ids of the document
    qint64 regel = 0;
    int plaats = 0;  // 1 for the document's first entry
    std::vector<Vertaling> vertaling;
};

struct Les {
    QString naam;  // the names of the lesson and those around it, joined with " / "
    qint64 regel = 0;
    std::vector<int32_t> woorden;  // numbers of the entry ids it names, in the lesson's order
};

[[noreturn]] void weiger(const QString &tekst)
{
    throw EWoordenlijst(tekst.toStdString());
}

// What is wrong with a text of the file as a text of the bank (empty when nothing is): any script,
// but no line break or other control character.
QString tekstFout(const QString &tekst)
{
    if (tekst.contains(QLatin1Char('\n')) || tekst.contains(QLatin1Char('\r')))
        return QStringLiteral(" bevat een regeleinde");
    const auto codepunt = [](QChar c) {
        return QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    };
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst[i];
        if (isBesturingsteken(c))
            return QStringLiteral(" bevat een stuurteken (U+%1)").arg(codepunt(c));
        // Qt's reader passes half of a surrogate pair of a UTF-16 document through; it is no character.
        if (c.isHighSurrogate() && i + 1 < tekst.size() && tekst[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return QStringLiteral(" is geen geldige UTF-16-tekst (een losse helft van een tekenpaar, U+%1)").arg(codepunt(c));
    }
    return {};
}

class Lezer {
public:
    // The document is read from a buffer, a piece at a time: Qt's reader then holds only a piece
    // of it in UTF-16 at once.
    explicit Lezer(const QByteArray &data, LijstBudget &budget) : m_bron(const_cast<QByteArray *>(&data)), m_budget(budget)
    {
        m_bron.open(QIODevice::ReadOnly);
        x.setDevice(&m_bron);
    }

    QString woordNaam(const Woord &w) const
    {
        return QStringLiteral("Woord %1 (id %2, regel %3)").arg(w.plaats).arg(ids[w.id]).arg(w.regel);
    }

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

    QBuffer m_bron;
    LijstBudget &m_budget;
    QXmlStreamReader x;
    QStringList talen;
    std::vector<Woord> woorden;
    // Every id the document uses, entries' and lessons' alike, once: a lesson names its entries by
    // their number here.
    QStringList ids;
    QHash<QString, int32_t> idNr;
    std::vector<int32_t> woordVan;  // id number -> index in woorden; -1 none, -2 more than one
    std::vector<Les> lessen;

private:
    int32_t idNummer(const QString &id)
    {
        const auto it = idNr.constFind(id);
        if (it != idNr.cend())
            return *it;
        const int32_t n = static_cast<int32_t>(ids.size());
        ids << id;
        idNr.insert(id, n);
        woordVan.push_back(-1);
        return n;
    }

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
            w.id = idNummer(x.attributes().value(QLatin1String("id")).toString());
            w.regel = x.lineNumber();
            w.plaats = static_cast<int>(woorden.size()) + 1;
            // Once the document has declared two languages the question's and the answer's are
            // known: the texts of other languages need not be kept.
            const bool alleenTwee = talen.size() >= 2;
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
                if (alleenTwee && tid != talen[0] && tid != talen[1])
                    continue;
                tekst = tekst.trimmed();
                auto v = std::find_if(w.vertaling.begin(), w.vertaling.end(), [&](const Vertaling &t) { return t.id == tid; });
                if (v == w.vertaling.end())
                    v = w.vertaling.insert(w.vertaling.end(), Vertaling{tid, {}, {}, true});
                v->leeg = tekst.isEmpty();
                v->fout = tekstFout(tekst);
                v->tekst = tekst.toStdString();
            }
            controleer();
            // An id used twice matters only when a lesson names it.
            int32_t &van = woordVan[static_cast<size_t>(w.id)];
            van = van == -1 ? static_cast<int32_t>(woorden.size()) : -2;
            woorden.push_back(std::move(w));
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
        const size_t plaats = lessen.size();
        lessen.push_back(Les{QString(), x.lineNumber(), {}});
        QString naam;
        std::vector<int32_t> genoemd;
        while (x.readNextStartElement()) {
            if (x.name() == QLatin1String("name")) {
                naam = x.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            } else if (x.name() == QLatin1String("entry")) {
                genoemd.push_back(idNummer(x.attributes().value(QLatin1String("id")).toString()));
                x.skipCurrentElement();
            } else if (x.name() == QLatin1String("container")) {
                leesLes(diepte + 1);
            } else {
                x.skipCurrentElement();
            }
        }
        controleer();
        lessen[plaats].naam = naam;
        lessen[plaats].woorden = std::move(genoemd);
        // The names of lessons deep inside others grow with every level: they count as texts the
        // reader holds.
        for (size_t i = plaats + 1; i < lessen.size(); ++i) {
            lessen[i].naam = naam + QStringLiteral(" / ") + lessen[i].naam;
            if (!m_budget.neem(2 * static_cast<size_t>(lessen[i].naam.size())))
                weiger(QString::fromStdString(LijstBudget::teGroot(
                    QStringLiteral("De les op regel %1").arg(lessen[i].regel).toStdString())));
        }
    }
};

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
    QXmlStreamReader x(QByteArray::fromRawData(data.constData(), qsizetype(fout)));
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
    LijstBudget budget(static_cast<size_t>(data.size()));
    Lezer l(data, budget);
    l.lees();

    // The languages: declared ones first, then those only the entries use.
    QStringList talen = l.talen;
    {
        QStringList extra;
        for (const Woord &w : l.woorden)
            for (const Vertaling &v : w.vertaling)
                if (!talen.contains(v.id) && !extra.contains(v.id))
                    extra << v.id;
        std::sort(extra.begin(), extra.end(), [](const QString &a, const QString &b) {
            bool okA = false, okB = false;
            const qlonglong na = a.toLongLong(&okA), nb = b.toLongLong(&okB);
            if (okA != okB)
                return okA;
            return okA ? na < nb : a < b;
        });
        talen << extra;
    }
    if (l.woorden.empty())
        weiger(QStringLiteral("Het bestand bevat geen woorden"));
    if (talen.size() < 2)
        weiger(QStringLiteral("Het bestand heeft maar \u00e9\u00e9n taal: er is geen taal voor de antwoorden"));
    const QString taalV = talen[0], taalA = talen[1];

    // Every entry is checked, also one that no lesson uses; its question and answer are kept, the
    // rest of it goes.
    struct Paar {
        std::string vraag, antwoord;
    };
    std::vector<Paar> paren;
    paren.reserve(l.woorden.size());
    for (Woord &w : l.woorden) {
        const auto vind = [&](const QString &taal) -> Vertaling * {
            for (Vertaling &v : w.vertaling)
                if (v.id == taal)
                    return &v;
            return nullptr;
        };
        Vertaling *v = vind(taalV), *a = vind(taalA);
        if (!v || v->leeg)
            weiger(l.woordNaam(w) + QStringLiteral(" heeft geen vraag"));
        if (!a || a->leeg)
            weiger(l.woordNaam(w) + QStringLiteral(" heeft geen antwoord"));
        if (!v->fout.isEmpty())
            weiger(l.woordNaam(w) + v->fout);
        if (!a->fout.isEmpty())
            weiger(l.woordNaam(w) + a->fout);
        paren.push_back({std::move(v->tekst), std::move(a->tekst)});
        w.vertaling = {};
    }

    // The categories in order of appearance, each with the lessons of its name: every lesson with
    // words is checked and counted against the budget before any question is made.
    struct Categorie {
        std::string naam;
        std::vector<const Les *> lessen;
        size_t vragen = 0;
    };
    std::vector<Categorie> cats;
    std::unordered_map<std::string, size_t> nummer;
    std::vector<uint8_t> inLes(l.woorden.size(), 0);
    for (const Les &les : l.lessen) {
        if (les.woorden.empty())
            continue;
        const QString wie = QStringLiteral("De les \"%1\" (regel %2)").arg(les.naam).arg(les.regel);
        const QString naamFout = tekstFout(les.naam);
        if (!naamFout.isEmpty())
            weiger(QStringLiteral("De naam van de les op regel %1").arg(les.regel) + naamFout);
        std::string naam = les.naam.toStdString();
        const auto [it, nieuw] = nummer.try_emplace(naam, cats.size());
        size_t kost = 0;
        if (nieuw) {
            kost += LijstBudget::perCategorie + 2 * LijstBudget::tekst(naam.size());
            cats.push_back({std::move(naam), {}, 0});
        }
        Categorie &cat = cats[it->second];
        cat.lessen.push_back(&les);
        for (const int32_t id : les.woorden) {
            const int32_t w = l.woordVan[static_cast<size_t>(id)];
            if (w == -1)
                weiger(wie + QStringLiteral(" noemt woord id %1, dat niet bestaat").arg(l.ids[id]));
            if (w == -2)
                weiger(wie + QStringLiteral(" noemt woord id %1, dat meer dan \u00e9\u00e9n woord heeft").arg(l.ids[id]));
            inLes[static_cast<size_t>(w)] = 1;
            const Paar &p = paren[static_cast<size_t>(w)];
            kost += LijstBudget::perVraag + LijstBudget::tekst(p.vraag.size()) + LijstBudget::tekst(p.antwoord.size()) +
                    LijstBudget::tekst(cat.naam.size()) + LijstBudget::tekst(vandaag.size());
        }
        cat.vragen += les.woorden.size();
        if (!budget.neem(kost))
            weiger(QString::fromStdString(LijstBudget::teGroot(wie.toStdString())));
    }
    // Entries in no lesson go into a category named after the file.
    size_t zonderLes = 0;
    for (size_t i = 0; i < paren.size(); ++i)
        zonderLes += !inLes[i];
    if (zonderLes > 0) {
        if (std::any_of(bestandsCategorie.cbegin(), bestandsCategorie.cend(), isBesturingsteken))
            weiger(QStringLiteral("Woorden buiten een les komen in een categorie met de naam van het bestand, "
                                  "maar die naam bevat een teken dat Kwistelen niet kan bewaren"));
        std::string naam = bestandsCategorie.toStdString();
        size_t kost = 0;
        for (size_t i = 0; i < paren.size(); ++i)
            if (!inLes[i])
                kost += LijstBudget::perVraag + LijstBudget::tekst(paren[i].vraag.size()) +
                        LijstBudget::tekst(paren[i].antwoord.size()) + LijstBudget::tekst(naam.size()) +
                        LijstBudget::tekst(vandaag.size());
        const auto [it, nieuw] = nummer.try_emplace(naam, cats.size());
        if (nieuw) {
            kost += LijstBudget::perCategorie + 2 * LijstBudget::tekst(naam.size());
            cats.push_back({std::move(naam), {}, 0});
        }
        cats[it->second].vragen += zonderLes;
        if (!budget.neem(kost))
            weiger(QString::fromStdString(LijstBudget::teGroot("De woorden buiten een les")));
    }
    nummer.clear();

    // The bank, one category at a time, each row with exactly its questions. Where an entry is the
    // last thing that needs its texts they are moved rather than copied.
    std::vector<size_t> nodig(paren.size(), 0);
    for (const Categorie &cat : cats)
        for (const Les *les : cat.lessen)
            for (const int32_t id : les->woorden)
                ++nodig[static_cast<size_t>(l.woordVan[static_cast<size_t>(id)])];
    for (size_t i = 0; i < paren.size(); ++i)
        nodig[i] += !inLes[i];
    TVragenbank bank;
    bank.Categorieen.reserve(cats.size());
    const auto neem = [&](size_t w, LijstCategorie &c) {
        Paar &p = paren[w];
        if (--nodig[w] == 0)
            c.voegToe(std::move(p.vraag), std::move(p.antwoord), c.naam, 0, 0, vandaag, {});
        else
            c.voegToe(p.vraag, p.antwoord, c.naam, 0, 0, vandaag, {});
    };
    for (Categorie &cat : cats) {
        LijstCategorie c;
        c.naam = std::move(cat.naam);
        c.reserveer(cat.vragen);
        for (const Les *les : cat.lessen)
            for (const int32_t id : les->woorden)
                neem(static_cast<size_t>(l.woordVan[static_cast<size_t>(id)]), c);
        // The category of the file's name holds the entries in no lesson after those of lessons of
        // that name.
        if (zonderLes > 0 && c.naam == bestandsCategorie.toStdString())
            for (size_t i = 0; i < paren.size(); ++i)
                if (!inLes[i])
                    neem(i, c);
        voegCategorieToe(bank, std::move(c));
    }
    bank.markeerGewijzigd();
    return bank;
}

} // namespace kw
