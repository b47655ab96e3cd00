#include "bladen.h"

#include "errors.h"
#include "veiligbestand.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <vector>

namespace kw {

namespace {

// Sizes on paper, in millimetres and points.
constexpr qreal randMm = 15;            // margins of a page for which nothing was chosen
constexpr qreal celRuimteMm = 1.6;      // between a cell's text and its lines, left and right
constexpr qreal celRuimteBovenMm = 1.2; // the same above and below
constexpr qreal nummerBreedteMm = 12;   // the number column of a test
constexpr qreal schrijfRijMm = 10;      // the least height of a row of a test: room to write
constexpr qreal kaartBreedteMm = 60;    // cards: at least this wide and high
constexpr qreal kaartHoogteMm = 34;
constexpr qreal kaartRuimteMm = 3;      // between a card's edge and its text
constexpr qreal tekstPt = 11;
constexpr qreal kleinPt = 9;
constexpr qreal titelPt = 16;
constexpr qreal kaartPt = 16;           // a card's text, made smaller down to kaartMinPt to fit
constexpr qreal kaartMinPt = 8;

const QColor lijnKleur(0x70, 0x70, 0x70);
const QColor kopVlak(0xe6, 0xe6, 0xe6);
const QColor grijsTekst(0x40, 0x40, 0x40);

QFont printFont(qreal pt, bool vet = false)
{
    // DejaVu Sans holds Latin, Greek, Cyrillic and more; Qt takes any character it lacks from another
    // font of the system that has it.
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pt);
    f.setBold(vet);
    // No ligatures: with them "fille" would be drawn with the single letter "\ufb01", and a PDF would
    // hold "\ufb01lle", which no one finds when searching it or gets when copying from it. Qt leaves
    // ligatures out of any text with a letter spacing; this one is a 64th of a device pixel.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64);
    return f;
}

struct Regel {
    qreal boven, onder;
};

// A text laid out in lines of a given width, for the device's resolution.
class Tekst {
public:
    Tekst(const QString &tekst, const QFont &font, QPaintDevice *apparaat, qreal breedte,
          Qt::Alignment uitlijning = Qt::AlignLeft)
        : m_layout(tekst, font, apparaat)
    {
        QTextOption optie(uitlijning);
        optie.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_layout.setTextOption(optie);
        m_layout.beginLayout();
        qreal y = 0;
        for (QTextLine regel = m_layout.createLine(); regel.isValid(); regel = m_layout.createLine()) {
            regel.setLineWidth(std::max<qreal>(breedte, 1));
            regel.setPosition(QPointF(0, y));
            y += regel.height();
        }
        m_layout.endLayout();
        m_hoogte = y;
    }

    qreal hoogte() const { return m_hoogte; }
    void teken(QPainter &p, QPointF plek) const { m_layout.draw(&p, plek); }
    // Only the lines that lie wholly between `van` and `tot` (measured from the top of the text), at
    // their places: a line left out is not drawn at all, so that a PDF holds no hidden text.
    void tekenRegels(QPainter &p, QPointF plek, qreal van, qreal tot) const
    {
        constexpr qreal speling = 0.5;
        for (int i = 0; i < m_layout.lineCount(); ++i) {
            const QTextLine l = m_layout.lineAt(i);
            if (l.y() >= van - speling && l.y() + l.height() <= tot + speling)
                l.draw(&p, plek);
        }
    }
    std::vector<Regel> regels(qreal y) const
    {
        std::vector<Regel> r;
        for (int i = 0; i < m_layout.lineCount(); ++i) {
            const QTextLine l = m_layout.lineAt(i);
            r.push_back({y + l.y(), y + l.y() + l.height()});
        }
        return r;
    }

private:
    QTextLayout m_layout;
    qreal m_hoogte = 0;
};

struct Kolom {
    qreal x = 0, breedte = 0;
    Qt::Alignment uitlijning = Qt::AlignLeft;
};

// A piece of a table row on one page: from `van` to `tot` in the row's own height. A row that fits on
// a page is one piece.
struct Stuk {
    size_t rij;
    qreal van, tot;
};

class Zetter {
public:
    Zetter(const Afdruk &a, QPagedPaintDevice &apparaat) : m_a(a), m_apparaat(apparaat)
    {
        // In millimetres: the page in points is rounded to whole points.
        const QPageLayout opmaak = apparaat.pageLayout();
        m_perMm = apparaat.logicalDpiY() / 25.4;
        const QRectF vol = opmaak.fullRect(QPageLayout::Millimeter);
        const QRectF binnen = opmaak.paintRect(QPageLayout::Millimeter);
        m_breedte = mm(binnen.width());
        m_hoogte = mm(binnen.height());
        m_papierBreedte = mm(vol.width());
        m_links = mm(binnen.left() - vol.left());
        m_rechts = mm(vol.right() - binnen.right());
    }

    int teken()
    {
        QPainter p;
        if (!p.begin(&m_apparaat))
            throw Fout("Kan niet afdrukken: de printer of het bestand kan niet worden geopend");
        meetKopEnVoet();
        const int paginas = m_a.soort == AfdrukSoort::Kaartjes ? tekenKaartjes(p) : tekenTabel(p);
        if (!p.end())
            throw Fout("Kan niet afdrukken: de printer of het bestand weigert");
        return paginas;
    }

private:
    qreal mm(qreal v) const { return v * m_perMm; }
    QPaintDevice *apparaat() const { return &m_apparaat; }
    bool isToets() const { return m_a.soort == AfdrukSoort::Overhoring || m_a.soort == AfdrukSoort::Antwoorden; }

    // ---- heading and foot, the same on every page ----

    void meetKopEnVoet()
    {
        m_regelKlein = Tekst(QStringLiteral("Ag"), printFont(kleinPt), apparaat(), m_breedte).hoogte();
        m_regelTitel = Tekst(QStringLiteral("Ag"), printFont(titelPt, true), apparaat(), m_breedte).hoogte();
        m_kopHoogte = m_regelKlein + mm(1) + m_regelTitel + mm(1.5) + mm(4);
        m_voetHoogte = m_regelKlein + mm(3);
    }

    void tekenKop(QPainter &p, const QString &voet)
    {
        const QFont klein = printFont(kleinPt);
        p.setPen(grijsTekst);
        const QString kop = QFontMetricsF(klein, apparaat()).elidedText(m_a.kop, Qt::ElideMiddle, m_breedte * 0.7);
        Tekst(kop, klein, apparaat(), m_breedte * 0.7).teken(p, QPointF(0, 0));
        Tekst(m_a.datum, klein, apparaat(), m_breedte, Qt::AlignRight).teken(p, QPointF(0, 0));

        const QFont titel = printFont(titelPt, true);
        qreal titelBreedte = m_breedte;
        const qreal yTitel = m_regelKlein + mm(1);
        if (m_a.soort == AfdrukSoort::Overhoring) {
            // A test gets a line for the learner's name.
            p.setPen(Qt::black);
            const QString naam = QStringLiteral("Naam: ______________________");
            const Tekst t(naam, printFont(tekstPt), apparaat(), m_breedte, Qt::AlignRight);
            t.teken(p, QPointF(0, yTitel + m_regelTitel - t.hoogte()));
            titelBreedte = m_breedte - QFontMetricsF(printFont(tekstPt), apparaat()).horizontalAdvance(naam) - mm(5);
        }
        const QString kort =
            QFontMetricsF(titel, apparaat()).elidedText(m_a.titel, Qt::ElideRight, std::max<qreal>(titelBreedte, 1));
        p.setPen(Qt::black);
        Tekst(kort, titel, apparaat(), titelBreedte).teken(p, QPointF(0, yTitel));

        const qreal yLijn = yTitel + m_regelTitel + mm(1.5);
        p.setPen(QPen(Qt::black, mm(0.3)));
        p.drawLine(QPointF(0, yLijn), QPointF(m_breedte, yLijn));

        p.setPen(grijsTekst);
        Tekst(voet, klein, apparaat(), m_breedte, Qt::AlignHCenter).teken(p, QPointF(0, m_hoogte - m_regelKlein));
        p.setPen(Qt::black);
    }

    static QString bladTekst(int blad, int bladen) { return QStringLiteral("blad %1 van %2").arg(blad).arg(bladen); }

    // ---- tables ----

    std::vector<Kolom> kolommen() const
    {
        std::vector<Kolom> k;
        if (isToets()) {
            const qreal nr = mm(nummerBreedteMm);
            const qreal rest = m_breedte - nr;
            k = {{0, nr, Qt::AlignRight}, {nr, rest * 0.5, Qt::AlignLeft}, {nr + rest * 0.5, rest * 0.5, Qt::AlignLeft}};
        } else {
            const size_t n = std::max<qsizetype>(m_a.koppen.size(), 1);
            for (size_t i = 0; i < n; ++i)
                k.push_back({m_breedte * i / n, m_breedte / n, Qt::AlignLeft});
        }
        return k;
    }

    QStringList koppen() const
    {
        if (isToets())
            return {QStringLiteral("Nr."), m_a.koppen.value(0), m_a.koppen.value(1)};
        return m_a.koppen;
    }

    // The texts of row r; a test leaves its answers out, but its rows are as high as the answers need,
    // so that the test and its answers have the same rows on the same pages.
    QStringList cellen(size_t r, bool omTeTekenen) const
    {
        const QStringList &rij = m_a.rijen[r];
        if (!isToets())
            return rij;
        const bool antwoord = !omTeTekenen || m_a.soort == AfdrukSoort::Antwoorden;
        return {QString::number(r + 1) + u'.', rij.value(0), antwoord ? rij.value(1) : QString()};
    }

    qreal minRij() const { return isToets() ? mm(schrijfRijMm) : 0; }

    qreal rijHoogte(const std::vector<Kolom> &kol, const QStringList &tekst, const QFont &font, qreal minimum,
                    std::vector<Regel> *regels = nullptr) const
    {
        qreal h = minimum;
        for (size_t k = 0; k < kol.size(); ++k) {
            const Tekst t(tekst.value(k), font, apparaat(), kol[k].breedte - 2 * mm(celRuimteMm), kol[k].uitlijning);
            h = std::max(h, t.hoogte() + 2 * mm(celRuimteBovenMm));
            if (regels) {
                const auto r = t.regels(mm(celRuimteBovenMm));
                regels->insert(regels->end(), r.begin(), r.end());
            }
        }
        return h;
    }

    // Where a row higher than a page is broken: at most at `grens`, where no line of any of its cells is
    // cut in two; only when a single line is higher than the room there it is cut.
    static qreal breek(const std::vector<Regel> &regels, qreal van, qreal grens)
    {
        qreal y = grens;
        for (bool verschoven = true; verschoven;) {
            verschoven = false;
            for (const Regel &r : regels) {
                if (r.boven < y && r.onder > y) {
                    y = r.boven;
                    verschoven = true;
                }
            }
        }
        return y > van ? y : grens;
    }

    void tekenRij(QPainter &p, const std::vector<Kolom> &kol, const QStringList &tekst, const QFont &font, qreal y,
                  qreal van, qreal tot, qreal hoogte, bool kopRij)
    {
        const QRectF vak(0, y, m_breedte, tot - van);
        if (kopRij)
            p.fillRect(vak, kopVlak);
        p.save();
        p.setPen(Qt::black);
        for (size_t k = 0; k < kol.size(); ++k) {
            const Tekst t(tekst.value(k), font, apparaat(), kol[k].breedte - 2 * mm(celRuimteMm), kol[k].uitlijning);
            // In the high rows of a test a short text stands in the middle, beside the line to write on
            // (not in a row that goes on over the next page: that one is broken between lines from the top).
            const bool heel = van <= 0 && tot >= hoogte;
            const qreal midden = kopRij || !isToets() || !heel
                                     ? 0
                                     : std::max<qreal>(0, (hoogte - t.hoogte()) / 2 - mm(celRuimteBovenMm));
            const qreal boven = mm(celRuimteBovenMm) + midden;  // the text's top in the row
            t.tekenRegels(p, QPointF(kol[k].x + mm(celRuimteMm), y - van + boven), van - boven, tot - boven);
        }
        if (!kopRij && m_a.soort == AfdrukSoort::Overhoring && tot >= hoogte) {
            // The line to write the answer on.
            const Kolom &a = kol.back();
            const qreal yLijn = y - van + hoogte - mm(2.2);
            p.setPen(QPen(lijnKleur, mm(0.15), Qt::DotLine));
            p.drawLine(QPointF(a.x + mm(celRuimteMm), yLijn), QPointF(a.x + a.breedte - mm(celRuimteMm), yLijn));
        }
        p.restore();
        p.setPen(QPen(lijnKleur, mm(0.2)));
        p.drawRect(vak);
        for (size_t k = 1; k < kol.size(); ++k)
            p.drawLine(QPointF(kol[k].x, y), QPointF(kol[k].x, y + tot - van));
    }

    // The lines under the heading of the first page (the counts of a quiz), and their height.
    qreal tekenSamenvatting(QPainter *p) const
    {
        if (m_a.samenvatting.isEmpty())
            return 0;
        qreal y = 0;
        const QFont font = printFont(tekstPt);
        for (const QString &regel : m_a.samenvatting) {
            const Tekst t(regel, font, apparaat(), m_breedte);
            if (p)
                t.teken(*p, QPointF(0, m_kopHoogte + y));
            y += t.hoogte() + mm(0.8);
        }
        y += mm(4);
        const Tekst fouten(QStringLiteral("Gemaakte fouten"), printFont(12, true), apparaat(), m_breedte);
        if (p)
            fouten.teken(*p, QPointF(0, m_kopHoogte + y));
        return y + fouten.hoogte() + mm(2);
    }

    int tekenTabel(QPainter &p)
    {
        const std::vector<Kolom> kol = kolommen();
        const QFont font = printFont(tekstPt);
        const QFont kopFont = printFont(tekstPt, true);
        const QStringList titels = koppen();
        const qreal kopRij = rijHoogte(kol, titels, kopFont, 0);
        const qreal samenvatting = tekenSamenvatting(nullptr);
        const qreal onder = m_hoogte - m_voetHoogte;
        const qreal ruimte = onder - m_kopHoogte - kopRij;

        // First the pages: which rows, or pieces of rows, each holds.
        std::vector<std::vector<Stuk>> paginas(1);
        std::vector<qreal> hoogtes(m_a.rijen.size());
        qreal vrij = ruimte - samenvatting;
        for (size_t r = 0; r < m_a.rijen.size(); ++r) {
            std::vector<Regel> regels;
            const qreal h = rijHoogte(kol, cellen(r, false), font, minRij(), &regels);
            hoogtes[r] = h;
            if (h <= vrij) {
                paginas.back().push_back({r, 0, h});
                vrij -= h;
                continue;
            }
            if (!paginas.back().empty()) {
                paginas.emplace_back();
                vrij = ruimte;
            }
            if (h <= vrij) {
                paginas.back().push_back({r, 0, h});
                vrij -= h;
                continue;
            }
            // Higher than a whole page: continued on the next pages, broken between its lines.
            for (qreal van = 0; van < h;) {
                const qreal tot = std::min(h, breek(regels, van, van + vrij));
                paginas.back().push_back({r, van, tot});
                van = tot;
                vrij -= tot - paginas.back().back().van;
                if (van < h) {
                    paginas.emplace_back();
                    vrij = ruimte;
                }
            }
        }

        const int totaal = static_cast<int>(paginas.size());
        for (int blad = 0; blad < totaal; ++blad) {
            if (blad > 0 && !m_apparaat.newPage())
                throw Fout("Kan niet afdrukken: een nieuw blad lukt niet");
            tekenKop(p, bladTekst(blad + 1, totaal));
            qreal y = m_kopHoogte;
            if (blad == 0) {
                tekenSamenvatting(&p);
                y += samenvatting;
            }
            if (m_a.rijen.empty()) {
                Tekst(m_a.leeg, font, apparaat(), m_breedte).teken(p, QPointF(0, y));
                break;
            }
            tekenRij(p, kol, titels, kopFont, y, 0, kopRij, kopRij, true);
            y += kopRij;
            for (const Stuk &s : paginas[blad]) {
                tekenRij(p, kol, cellen(s.rij, true), font, y, s.van, s.tot, hoogtes[s.rij], false);
                y += s.tot - s.van;
            }
        }
        return totaal;
    }

    // ---- cards ----

    // The largest size, from kaartPt down, at which the text fits on the card without breaking a word.
    QFont kaartFont(const QString &tekst, qreal breedte, qreal hoogte) const
    {
        const QStringList woorden = tekst.split(u' ', Qt::SkipEmptyParts);
        for (qreal pt = kaartPt; pt > kaartMinPt; pt -= 1) {
            const QFont f = printFont(pt);
            const QFontMetricsF maat(f, apparaat());
            const bool woordenPassen = std::all_of(woorden.begin(), woorden.end(),
                                                   [&](const QString &w) { return maat.horizontalAdvance(w) <= breedte; });
            if (woordenPassen && Tekst(tekst, f, apparaat(), breedte, Qt::AlignHCenter).hoogte() <= hoogte)
                return f;
        }
        return printFont(kaartMinPt);
    }

    void tekenKaart(QPainter &p, const QRectF &kaart, size_t nummer, const QString &tekst)
    {
        p.setPen(QPen(lijnKleur, mm(0.2), Qt::DashLine));
        p.drawRect(kaart);
        p.setPen(grijsTekst);
        const QFont klein = printFont(7);
        Tekst(QString::number(nummer), klein, apparaat(), kaart.width())
            .teken(p, kaart.topLeft() + QPointF(mm(1.5), mm(1)));
        const qreal ruimte = mm(kaartRuimteMm);
        const qreal breedte = kaart.width() - 2 * ruimte;
        const qreal hoogte = kaart.height() - 2 * ruimte - mm(2);
        const QFont f = kaartFont(tekst, breedte, hoogte);
        const Tekst t(tekst, f, apparaat(), breedte, Qt::AlignHCenter);
        // A text too long for the card even in the smallest type keeps the lines that fit.
        p.setPen(Qt::black);
        t.tekenRegels(p, QPointF(kaart.left() + ruimte, kaart.top() + (kaart.height() - std::min(t.hoogte(), hoogte)) / 2),
                      0, hoogte);
    }

    int tekenKaartjes(QPainter &p)
    {
        // The grid lies in the middle of the paper, as wide as the larger margin allows on both sides,
        // so that the backs, mirrored on the paper, lie exactly behind the fronts.
        const qreal symmetrisch = m_papierBreedte - 2 * std::max(m_links, m_rechts);
        const int kolommen = std::max(1, static_cast<int>(std::floor(symmetrisch / mm(kaartBreedteMm) + 0.02)));
        const qreal breedte = symmetrisch / kolommen;
        const qreal boven = m_kopHoogte;
        const qreal beschikbaar = m_hoogte - m_voetHoogte - boven;
        const int rijen = std::max(1, static_cast<int>(std::floor(beschikbaar / mm(kaartHoogteMm) + 0.02)));
        const qreal hoogte = beschikbaar / rijen;
        const size_t perBlad = static_cast<size_t>(kolommen) * rijen;
        const size_t n = m_a.rijen.size();
        const int bladen = std::max<int>(1, static_cast<int>((n + perBlad - 1) / perBlad));
        const qreal linksOpPapier = (m_papierBreedte - kolommen * breedte) / 2;

        if (n == 0) {
            tekenKop(p, bladTekst(1, 1));
            Tekst(m_a.leeg, printFont(tekstPt), apparaat(), m_breedte).teken(p, QPointF(0, boven));
            return 1;
        }
        for (int blad = 0; blad < bladen; ++blad) {
            for (int kant = 0; kant < 2; ++kant) {
                if ((blad > 0 || kant > 0) && !m_apparaat.newPage())
                    throw Fout("Kan niet afdrukken: een nieuw blad lukt niet");
                tekenKop(p, bladTekst(blad + 1, bladen) +
                                (kant == 0 ? QStringLiteral(", voorkant") : QStringLiteral(", achterkant")));
                for (size_t i = blad * perBlad; i < std::min(n, (blad + 1) * perBlad); ++i) {
                    const size_t plek = i - blad * perBlad;
                    const int k = static_cast<int>(plek % kolommen);
                    const int r = static_cast<int>(plek / kolommen);
                    qreal xPapier = linksOpPapier + k * breedte;
                    if (kant == 1)
                        xPapier = m_papierBreedte - xPapier - breedte;
                    const QRectF kaart(xPapier - m_links, boven + r * hoogte, breedte, hoogte);
                    tekenKaart(p, kaart, i + 1, m_a.rijen[i].value(kant));
                }
            }
        }
        return 2 * bladen;
    }

    const Afdruk &m_a;
    QPagedPaintDevice &m_apparaat;
    qreal m_perMm = 1;
    qreal m_breedte = 0, m_hoogte = 0;              // the printable area, in device units
    qreal m_papierBreedte = 0, m_links = 0, m_rechts = 0;  // the paper and its side margins
    qreal m_regelKlein = 0, m_regelTitel = 0, m_kopHoogte = 0, m_voetHoogte = 0;
};

} // namespace

int drukAf(const Afdruk &a, QPagedPaintDevice &apparaat)
{
    return Zetter(a, apparaat).teken();
}

QPageLayout standaardOpmaak()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(randMm, randMm, randMm, randMm),
                       QPageLayout::Millimeter);
}

QByteArray pdfVan(const Afdruk &a, const QPageLayout &opmaak)
{
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter schrijver(&buffer);
        schrijver.setCreator(QStringLiteral("Kwistelen"));
        schrijver.setTitle(a.titel + QStringLiteral(" - ") + soortNaam(a.soort));
        schrijver.setPageLayout(opmaak);
        drukAf(a, schrijver);
    }
    return pdf;
}

void bewaarPdf(const QString &pad, const Afdruk &a, const QPageLayout &opmaak)
{
    const QByteArray pdf = pdfVan(a, opmaak);
    veiligSchrijven(pad, [&](const std::function<void(std::string_view)> &uit) {
        uit(std::string_view(pdf.constData(), static_cast<size_t>(pdf.size())));
    });
}

QString pdfNaam(const Afdruk &a)
{
    QString naam = a.titel + QStringLiteral(" - ") + soortNaam(a.soort);
    naam.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f\\x7f]")), QStringLiteral("_"));
    naam = naam.trimmed();
    return (naam.isEmpty() ? QStringLiteral("Kwistelen") : naam) + QStringLiteral(".pdf");
}

} // namespace kw
