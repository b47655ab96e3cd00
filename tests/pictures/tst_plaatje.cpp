// Loading a background picture: bitmaps and icons through Qt, Windows metafiles and enhanced metafiles
// drawn at their own size, and what is not a picture of its kind.
#include "errors.h"
#include "plaatje.h"
#include "testsupport.h"

#include <QDir>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <vector>

namespace {

// ---- Small metafiles, written record by record ------------------------------------------------------

class Bytes {
public:
    Bytes &w16(int v)
    {
        b.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
        return *this;
    }
    Bytes &w32(qint64 v)
    {
        return w16(int(v & 0xffff)).w16(int((v >> 16) & 0xffff));
    }
    QByteArray b;
};

constexpr quint32 rood = 0x000000FF;   // COLORREF: 0x00BBGGRR
constexpr quint32 blauw = 0x00FF0000;
constexpr quint32 wit = 0x00FFFFFF;
constexpr quint32 zwart = 0x00000000;

// A Windows metafile record: size in 16-bit words, function, parameters.
QByteArray wmfRecord(int functie, std::vector<int> woorden)
{
    Bytes r;
    r.w32(qint64(3 + woorden.size())).w16(functie);
    for (int w : woorden)
        r.w16(w);
    return r.b;
}

QByteArray wmfPenLeeg() { return wmfRecord(0x02FA, {5, 0, 0, 0, 0}); }  // CREATEPENINDIRECT, PS_NULL
QByteArray wmfKwast(quint32 kleur) { return wmfRecord(0x02FC, {0, int(kleur & 0xffff), int(kleur >> 16), 0}); }
QByteArray wmfKies(int object) { return wmfRecord(0x012D, {object}); }
QByteArray wmfRechthoek(int l, int t, int r, int o) { return wmfRecord(0x041B, {o, r, t, l}); }

// A placeable metafile: a bounding box of breed x hoog units, perInch units to the inch; the window
// is set to the box, then the records follow, then the end record.
QByteArray wmf(int breed, int hoog, int perInch, const QList<QByteArray> &records, int objecten)
{
    Bytes kop;
    kop.w32(0x9AC6CDD7u).w16(0).w16(0).w16(0).w16(breed).w16(hoog).w16(perInch).w32(0);
    int som = 0;
    for (int i = 0; i < 20; i += 2)
        som ^= uchar(kop.b[i]) | uchar(kop.b[i + 1]) << 8;
    kop.w16(som);

    QByteArray inhoud = wmfRecord(0x020B, {0, 0}) + wmfRecord(0x020C, {hoog, breed});
    int grootste = 5;
    for (const QByteArray &r : records) {
        inhoud += r;
        grootste = qMax(grootste, int(r.size() / 2));
    }
    inhoud += wmfRecord(0x0000, {});
    Bytes meta;
    meta.w16(1).w16(9).w16(0x0300).w32((18 + inhoud.size()) / 2).w16(objecten).w32(grootste).w16(0);
    return kop.b + meta.b + inhoud;
}

// Red on the left half, blue on the right half of the whole box.
QByteArray wmfRoodBlauw(int breed, int hoog, int perInch)
{
    return wmf(breed, hoog, perInch,
               {wmfPenLeeg(), wmfKies(0), wmfKwast(blauw), wmfKies(1), wmfRechthoek(0, 0, breed, hoog),
                wmfKwast(rood), wmfKies(2), wmfRechthoek(0, 0, breed / 2, hoog)},
               3);
}

// An enhanced metafile: the header with bounds (device pixels) and frame (0.01 mm) on a reference
// device of 4 pixels per millimetre, then the records, then the end record.
QByteArray emf(QRect grenzen, QSize kaderHonderdsteMm, const QList<QByteArray> &records, int handvatten)
{
    QByteArray inhoud;
    for (const QByteArray &r : records)
        inhoud += r;
    Bytes eind;
    eind.w32(14).w32(20).w32(0).w32(16).w32(20);
    inhoud += eind.b;

    Bytes kop;
    kop.w32(1).w32(108);
    kop.w32(grenzen.left()).w32(grenzen.top()).w32(grenzen.right()).w32(grenzen.bottom());
    kop.w32(0).w32(0).w32(kaderHonderdsteMm.width()).w32(kaderHonderdsteMm.height());
    kop.w32(0x464D4520).w32(0x10000).w32(108 + inhoud.size()).w32(records.size() + 2);
    kop.w16(handvatten).w16(0).w32(0).w32(0).w32(0);
    kop.w32(1280).w32(1024).w32(320).w32(256);  // 4 pixels per millimetre
    kop.w32(0).w32(0).w32(0).w32(320000).w32(256000);
    return kop.b + inhoud;
}

QByteArray emfRecord(int type, std::vector<qint64> waarden)
{
    Bytes r;
    r.w32(type).w32(qint64(8 + 4 * waarden.size()));
    for (qint64 w : waarden)
        r.w32(w);
    return r.b;
}

QByteArray emfPenLeeg(int handvat) { return emfRecord(38, {handvat, 5, 0, 0, 0}); }
QByteArray emfKwast(int handvat, quint32 kleur) { return emfRecord(39, {handvat, 0, kleur, 0}); }
QByteArray emfKies(int handvat) { return emfRecord(37, {handvat}); }
QByteArray emfRechthoek(int l, int t, int r, int o) { return emfRecord(43, {l, t, r, o}); }

// A bold font of hoogte logical units (a character height, as a negative LOGFONT height) named naam.
QByteArray emfLettertype(int handvat, int hoogte, const QString &naam)
{
    std::vector<qint64> w{handvat, -hoogte, 0, 0, 0, 700, 0, 0};
    QByteArray face(64, '\0');
    for (int i = 0; i < naam.size() && i < 31; ++i) {
        face[2 * i] = char(naam[i].unicode() & 0xff);
        face[2 * i + 1] = char(naam[i].unicode() >> 8);
    }
    for (int i = 0; i < 64; i += 4)
        w.push_back(qint64(uchar(face[i])) | qint64(uchar(face[i + 1])) << 8 | qint64(uchar(face[i + 2])) << 16 |
                    qint64(uchar(face[i + 3])) << 24);
    return emfRecord(82, w);
}

// Text at x, y (the reference point, placed by the alignment in effect), each character stap logical
// units after the one before it, as a program that places its characters itself writes it.
QByteArray emfTekstMetAfstanden(int x, int y, const QString &tekst, int stap)
{
    const int n = int(tekst.size());
    const int tekstPlek = 76, afstandPlek = tekstPlek + 4 * ((2 * n + 3) / 4);
    std::vector<qint64> w{0, 0, -1, -1, 1, 0, 0, x, y, n, tekstPlek, 0, 0, 0, -1, -1, afstandPlek};
    for (int i = 0; i < n; i += 2)
        w.push_back(qint64(tekst[i].unicode()) | (i + 1 < n ? qint64(tekst[i + 1].unicode()) << 16 : 0));
    for (int i = 0; i < n; ++i)
        w.push_back(stap);
    return emfRecord(84, w);
}

// A frame of 63.5 x 31.75 mm: 240 x 120 pixels on screen, 254 x 127 pixels on the reference device.
const QSize emfKader(6350, 3175);

// Only the left half of the frame is drawn (in red); the bounds cover just that half.
QByteArray emfLinksRood()
{
    return emf(QRect(QPoint(0, 0), QPoint(126, 126)), emfKader,
               {emfPenLeeg(1), emfKies(1), emfKwast(2, rood), emfKies(2), emfRechthoek(0, 0, 127, 127)}, 3);
}

// Only the right half of the frame is drawn (in blue); the bounds start in the middle.
QByteArray emfRechtsBlauw()
{
    return emf(QRect(QPoint(127, 0), QPoint(253, 126)), emfKader,
               {emfPenLeeg(1), emfKies(1), emfKwast(2, blauw), emfKies(2), emfRechthoek(127, 0, 254, 127)}, 3);
}

QByteArray bitmap(const char *formaat, QSize maat, QColor kleur)
{
    QImage beeld(maat, QImage::Format_RGB32);
    beeld.fill(kleur);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    beeld.save(&buffer, formaat);
    return data;
}

QString schrijf(const QTemporaryDir &map, const QString &naam, const QByteArray &data)
{
    return kwtest::schrijfBestand(map, naam, data.toStdString());
}

QColor kleurOp(const QImage &beeld, double x, double y)
{
    return beeld.pixelColor(int(x * beeld.width()), int(y * beeld.height()));
}

QImage opWit(const QImage &beeld)
{
    QImage wit(beeld.size(), QImage::Format_RGB32);
    wit.fill(Qt::white);
    QPainter schilder(&wit);
    schilder.drawImage(0, 0, beeld);
    return wit;
}

// 1 - the normalised root mean square difference of the colours, both pictures on white, the
// example brought to the picture's size (a program's own rendering may differ by a pixel or two).
double gelijkenis(const QImage &beeld, const QImage &voorbeeld)
{
    const QImage a = opWit(beeld);
    const QImage b = opWit(voorbeeld.scaled(beeld.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    double som = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
                som += double(d) * d;
        }
    return 1 - std::sqrt(som / (3.0 * a.width() * a.height())) / 255;
}

// Where the text of the drawing ends on the right: the last column with dark pixels on its line, between
// the blue rectangle above and the top of the triangle, in the drawing's coordinates.
int eindVanTekst(const QImage &beeld, QPoint verschuiving)
{
    const QImage wit = opWit(beeld);
    int eind = -1;
    for (int y = 122; y <= 134; ++y)
        for (int x = 165; x <= 298; ++x) {
            const QPoint p = QPoint(x, y) + verschuiving;
            if (wit.rect().contains(p) && wit.pixelColor(p).lightness() < 80)
                eind = std::max(eind, x);
        }
    return eind;
}

bool bijna(const QColor &a, const QColor &b, int marge = 3)
{
    return a.alpha() == 255 && std::abs(a.red() - b.red()) <= marge && std::abs(a.green() - b.green()) <= marge &&
           std::abs(a.blue() - b.blue()) <= marge;
}

QString tekst(const QColor &c)
{
    return QStringLiteral("%1,%2,%3,%4").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// The words of a record parameter that holds bytes (a string, a font's name), padded to whole words.
std::vector<int> woordenVan(QByteArray bytes)
{
    if (bytes.size() % 2)
        bytes.append('\0');
    std::vector<int> woorden;
    for (int i = 0; i < bytes.size(); i += 2)
        woorden.push_back(uchar(bytes[i]) | uchar(bytes[i + 1]) << 8);
    return woorden;
}

// The record that selects a bold Arial font of hoogte pixels.
QByteArray wmfLettertype(int hoogte)
{
    Bytes lettertype;
    lettertype.w16(-hoogte).w16(0).w16(0).w16(0).w16(700);
    lettertype.b.append(QByteArray("\0\0\0\0\0\0\0\0Arial\0", 14));
    return wmfRecord(0x02FB, woordenVan(lettertype.b));
}

QByteArray wmfTekst(int x, int y, const QByteArray &tekst)
{
    std::vector<int> woorden{int(tekst.size())};
    for (int w : woordenVan(tekst))
        woorden.push_back(w);
    woorden.push_back(y);
    woorden.push_back(x);
    return wmfRecord(0x0521, woorden);
}

} // namespace

class TstPlaatje : public QObject {
    Q_OBJECT
    QTemporaryDir map;

private slots:
    // The metafiles written by LibreOffice name Liberation Sans, and are compared with LibreOffice's own
    // drawing in it: the tests draw with the fonts of tests/lettertypen.conf.in, that one among them.
    void initTestCase()
    {
        QVERIFY(map.isValid());
        QFont liberation(QStringLiteral("Liberation Sans"));
        liberation.setBold(true);
        QVERIFY2(QFontInfo(liberation).family() == QStringLiteral("Liberation Sans") &&
                     QFontInfo(liberation).bold(),
                 "Liberation Sans Bold is missing: scripts/pakketten.sh test installs fonts-liberation2, and ctest "
                 "runs the tests with the fonts of tests/lettertypen.conf.in");
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
    }

    // Every kind by its extension, in any letter case, at the picture's own size.
    void geldigePlaatjes_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QSize>("maat");

        const QByteArray bmp = bitmap("BMP", QSize(30, 20), Qt::green);
        QTest::newRow("bmp") << "groen.bmp" << bmp << QSize(30, 20);
        QTest::newRow("BMP in hoofdletters") << "GROEN.BMP" << bmp << QSize(30, 20);
        QTest::newRow("ico") << "icoon.ico" << bitmap("ICO", QSize(32, 32), Qt::green) << QSize(32, 32);
        QTest::newRow("Ico gemengd") << "icoon.Ico" << bitmap("ICO", QSize(16, 16), Qt::green) << QSize(16, 16);
        QTest::newRow("wmf, 96 eenheden per inch") << "tekening.wmf" << wmfRoodBlauw(200, 100, 96) << QSize(200, 100);
        QTest::newRow("wmf in twips") << "tekening.WMF" << wmfRoodBlauw(2880, 1440, 1440) << QSize(192, 96);
        QTest::newRow("wmf zonder tekening") << "leeg.wmf" << wmf(96, 48, 96, {}, 0) << QSize(96, 48);
        QTest::newRow("emf") << "tekening.emf" << emfLinksRood() << QSize(240, 120);
        QTest::newRow("EMF in hoofdletters") << "TEKENING.EMF" << emfRechtsBlauw() << QSize(240, 120);
        QTest::newRow("emf zonder tekening")
            << "leeg.emf" << emf(QRect(0, 0, 1, 1), emfKader, {}, 1) << QSize(240, 120);
    }
    void geldigePlaatjes()
    {
        QFETCH(QString, naam);
        QFETCH(QByteArray, data);
        QFETCH(QSize, maat);
        const std::optional<QImage> beeld = kw::laadPlaatje(schrijf(map, naam, data));
        QVERIFY(beeld.has_value());
        QCOMPARE(beeld->size(), maat);
    }

    // The drawing fills the picture as it was made: a metafile's left and right halves stay where they
    // are, and what the metafile does not draw stays transparent.
    void metafileTekening()
    {
        const auto wmfBeeld = kw::laadPlaatje(schrijf(map, "roodblauw.wmf", wmfRoodBlauw(2880, 1440, 1440)));
        QVERIFY(wmfBeeld.has_value());
        QCOMPARE(kleurOp(*wmfBeeld, 0.25, 0.5), QColor(Qt::red));
        QCOMPARE(kleurOp(*wmfBeeld, 0.75, 0.5), QColor(Qt::blue));

        const auto links = kw::laadPlaatje(schrijf(map, "links.emf", emfLinksRood()));
        QVERIFY(links.has_value());
        QCOMPARE(kleurOp(*links, 0.25, 0.5), QColor(Qt::red));
        QCOMPARE(kleurOp(*links, 0.75, 0.5).alpha(), 0);

        const auto rechts = kw::laadPlaatje(schrijf(map, "rechts.emf", emfRechtsBlauw()));
        QVERIFY(rechts.has_value());
        QCOMPARE(kleurOp(*rechts, 0.25, 0.5).alpha(), 0);
        QCOMPARE(kleurOp(*rechts, 0.75, 0.5), QColor(Qt::blue));
    }

    // Text in a Windows metafile needs fonts to be measured; the picture shows it.
    void metafileMetTekst()
    {
        Bytes lettertype;
        lettertype.w16(-40).w16(0).w16(0).w16(0).w16(700);
        lettertype.b.append(QByteArray("\0\0\0\0\0\0\0\0Arial\0", 14));
        QByteArray tekst("Kwistelen");
        tekst.append('\0');  // padded to whole words
        std::vector<int> tekstWoorden{int(tekst.size() - 1)};
        for (int i = 0; i < tekst.size(); i += 2)
            tekstWoorden.push_back(uchar(tekst[i]) | uchar(tekst[i + 1]) << 8);
        tekstWoorden.push_back(10);  // y
        tekstWoorden.push_back(10);  // x
        std::vector<int> lettertypeWoorden;
        for (int i = 0; i < lettertype.b.size(); i += 2)
            lettertypeWoorden.push_back(uchar(lettertype.b[i]) | uchar(lettertype.b[i + 1]) << 8);

        const QByteArray data =
            wmf(300, 60, 96,
                {wmfPenLeeg(), wmfKies(0), wmfKwast(wit), wmfKies(1), wmfRechthoek(0, 0, 300, 60),
                 wmfRecord(0x02FB, lettertypeWoorden), wmfKies(2), wmfRecord(0x0209, {int(zwart), 0}),
                 wmfRecord(0x0102, {1}), wmfRecord(0x0521, tekstWoorden)},
                3);
        const auto beeld = kw::laadPlaatje(schrijf(map, "tekst.wmf", data));
        QVERIFY(beeld.has_value());
        QCOMPARE(beeld->size(), QSize(300, 60));
        int donker = 0;
        for (int y = 0; y < beeld->height(); ++y)
            for (int x = 0; x < beeld->width(); ++x)
                if (beeld->pixelColor(x, y).lightness() < 100)
                    ++donker;
        QVERIFY2(donker > 100, qPrintable(QString::number(donker)));
    }

    // Metafiles exported by Inkscape and LibreOffice Draw from one drawing (filled rectangles, a circle
    // and a triangle with outlines, a line, bold text in Liberation Sans on a light background): the
    // picture has the file's own size, looks like the writing program's own rendering of the file, and
    // the filled shapes keep their colours. The points are in the drawing's coordinates; LibreOffice's
    // frame starts 14 pixels further in. One EMF was written by LibreOffice where Liberation Sans was
    // missing: it places the characters as wide apart as DejaVu Sans would need, and LibreOffice draws
    // Liberation Sans at those places, as the picture must (see plaatjes/maak.sh).
    void geschrevenDoorProgrammas_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QSize>("maat");
        QTest::addColumn<QPoint>("verschuiving");
        QTest::newRow("Inkscape wmf") << "inkscape.wmf" << QSize(400, 300) << QPoint(0, 0);
        QTest::newRow("LibreOffice wmf") << "libreoffice.wmf" << QSize(373, 273) << QPoint(-14, -14);
        QTest::newRow("Inkscape emf") << "inkscape.emf" << QSize(401, 302) << QPoint(0, 0);
        QTest::newRow("LibreOffice emf") << "libreoffice.emf" << QSize(372, 272) << QPoint(-14, -14);
        QTest::newRow("LibreOffice emf, spaced for another font")
            << "libreoffice-zonder-liberation.emf" << QSize(372, 272) << QPoint(-14, -14);
    }
    void geschrevenDoorProgrammas()
    {
        QFETCH(QString, naam);
        QFETCH(QSize, maat);
        QFETCH(QPoint, verschuiving);
        const QString map = QStringLiteral(KW_PLAATJES "/");
        const std::optional<QImage> beeld = kw::laadPlaatje(map + naam);
        QVERIFY(beeld.has_value());
        QCOMPARE(beeld->size(), maat);

        const QImage voorbeeld(map + naam + QStringLiteral(".png"));
        QVERIFY(!voorbeeld.isNull());
        const double gelijk = gelijkenis(*beeld, voorbeeld);
        QVERIFY2(gelijk >= 0.9, qPrintable(QString::number(gelijk)));
        // The characters stand where the program put them: the text ends where it does there.
        const int eind = eindVanTekst(*beeld, verschuiving);
        const int eindVoorbeeld = eindVanTekst(voorbeeld.scaled(beeld->size()), verschuiving);
        QVERIFY2(eind > 250 && std::abs(eind - eindVoorbeeld) <= 2,
                 qPrintable(QStringLiteral("%1 in plaats van %2").arg(eind).arg(eindVoorbeeld)));

        struct Vlak {
            QPoint punt;
            QColor kleur;
        };
        const Vlak vlakken[] = {
            {{185, 180}, QColor(245, 240, 225)},  // background
            {{95, 70}, QColor(31, 111, 208)},     // blue rectangle
            {{285, 70}, QColor(40, 160, 60)},     // green rectangle
            {{95, 200}, QColor(220, 40, 50)},     // red circle
            {{300, 220}, QColor(250, 200, 20)},   // yellow triangle
            {{200, 285}, QColor(122, 31, 162)},   // purple line
            {{20, 70}, QColor(0, 0, 0)},          // black outline of the blue rectangle
            {{35, 200}, QColor(80, 0, 0)},        // dark red outline of the circle
        };
        for (const Vlak &v : vlakken) {
            const QColor kleur = beeld->pixelColor(v.punt + verschuiving);
            QVERIFY2(bijna(kleur, v.kleur, v.kleur.red() <= 80 && v.kleur.green() == 0 ? 90 : 3),
                     qPrintable(QStringLiteral("%1,%2: %3").arg(v.punt.x()).arg(v.punt.y()).arg(tekst(kleur))));
        }
    }

    // A bitmap inside a Windows metafile (written by Inkscape and LibreOffice Draw) stands upright:
    // of its 2 x 2 blocks the top left one is red, the top right green, the bottom blue.
    void wmfMetBitmap_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QPoint>("linksBoven");
        QTest::newRow("Inkscape") << "inkscape-bitmap.wmf" << QPoint(20, 10);
        QTest::newRow("LibreOffice") << "libreoffice-bitmap.wmf" << QPoint(14, 5);
    }
    void wmfMetBitmap()
    {
        QFETCH(QString, naam);
        QFETCH(QPoint, linksBoven);
        const auto beeld = kw::laadPlaatje(QStringLiteral(KW_PLAATJES "/") + naam);
        QVERIFY(beeld.has_value());
        const std::pair<QPoint, QColor> blokken[] = {{{20, 20}, QColor(220, 30, 30)},
                                                     {{60, 20}, QColor(30, 160, 40)},
                                                     {{40, 60}, QColor(30, 60, 200)}};
        for (const auto &[punt, verwacht] : blokken) {
            const QColor kleur = beeld->pixelColor(linksBoven + punt);
            QVERIFY2(bijna(kleur, verwacht), qPrintable(tekst(kleur)));
        }
    }

    // What a Windows metafile does not draw stays transparent, and a drawing smaller than the picture
    // keeps its place in it instead of being stretched over the whole picture.
    void wmfKaderEnLeegte()
    {
        const QByteArray data = wmf(200, 100, 96,
                                    {wmfPenLeeg(), wmfKies(0), wmfKwast(rood), wmfKies(1),
                                     wmfRechthoek(50, 25, 150, 75)},
                                    2);
        const auto beeld = kw::laadPlaatje(schrijf(map, "midden.wmf", data));
        QVERIFY(beeld.has_value());
        QCOMPARE(beeld->size(), QSize(200, 100));
        QCOMPARE(beeld->pixelColor(100, 50), QColor(Qt::red));
        QCOMPARE(beeld->pixelColor(55, 30), QColor(Qt::red));
        QCOMPARE(beeld->pixelColor(145, 70), QColor(Qt::red));
        QCOMPARE(beeld->pixelColor(45, 50).alpha(), 0);
        QCOMPARE(beeld->pixelColor(100, 20).alpha(), 0);
        QCOMPARE(beeld->pixelColor(155, 80).alpha(), 0);
    }

    // A pie runs counter-clockwise from its first radial to its second: from three o'clock to twelve
    // o'clock it is the upper right quarter.
    void wmfTaart()
    {
        const QByteArray data = wmf(200, 200, 96,
                                    {wmfPenLeeg(), wmfKies(0), wmfKwast(rood), wmfKies(1),
                                     wmfRecord(0x081A, {10, 100, 100, 190, 190, 190, 10, 10})},
                                    2);
        const auto beeld = kw::laadPlaatje(schrijf(map, "taart.wmf", data));
        QVERIFY(beeld.has_value());
        QCOMPARE(beeld->pixelColor(140, 60), QColor(Qt::red));
        QCOMPARE(beeld->pixelColor(60, 60).alpha(), 0);
        QCOMPARE(beeld->pixelColor(60, 140).alpha(), 0);
        QCOMPARE(beeld->pixelColor(140, 140).alpha(), 0);
    }

    // Text in an enhanced metafile stands where the file puts each character, also when the font here
    // would set them closer together, for every alignment: left of, around or right of its point.
    void emfTekenplaatsen_data()
    {
        QTest::addColumn<int>("uitlijning");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("begin");  // where the first character stands, in logical units
        QTest::newRow("links") << 24 << 30 << 30;
        QTest::newRow("midden") << 24 + 6 << 127 << 127 - 80;
        QTest::newRow("rechts") << 24 + 2 << 220 << 220 - 160;
    }
    void emfTekenplaatsen()
    {
        QFETCH(int, uitlijning);
        QFETCH(int, x);
        QFETCH(int, begin);
        const QByteArray data =
            emf(QRect(0, 0, 253, 126), emfKader,
                {emfLettertype(1, 24, QStringLiteral("Liberation Sans")), emfKies(1), emfRecord(22, {uitlijning}),
                 emfRecord(18, {1}), emfRecord(24, {zwart}), emfTekstMetAfstanden(x, 80, QStringLiteral("IIII"), 40)},
                2);
        const auto beeld = kw::laadPlaatje(schrijf(map, "afstanden.emf", data));
        QVERIFY(beeld.has_value());
        QCOMPARE(beeld->size(), QSize(240, 120));
        // The columns the four letters cover, picture pixels: 240 of them for the frame's 254 units.
        const double schaal = 240.0 / 254.0;
        QList<int> letters;  // the left edge of each letter
        bool vorige = false;
        for (int px = 0; px < beeld->width(); ++px) {
            bool donker = false;
            for (int py = 0; py < beeld->height() && !donker; ++py) {
                const QColor c = beeld->pixelColor(px, py);
                donker = c.alpha() > 128 && c.lightness() < 100;
            }
            if (donker && !vorige)
                letters << px;
            vorige = donker;
        }
        QCOMPARE(letters.size(), 4);
        for (int i = 0; i < 4; ++i) {
            const double verwacht = (begin + 40 * i) * schaal;
            QVERIFY2(letters[i] >= verwacht - 1 && letters[i] <= verwacht + 5,
                     qPrintable(QStringLiteral("letter %1 at %2, not at %3").arg(i).arg(letters[i]).arg(verwacht)));
        }
    }

    // A saved drawing state keeps the transparent text background, the text colour and the
    // alignment set before it: text drawn inside it shows no box and stands on its baseline.
    void wmfOpgeslagenStaat()
    {
        const QByteArray data =
            wmf(300, 60, 96,
                {wmfPenLeeg(), wmfKies(0), wmfKwast(blauw), wmfKies(1), wmfRechthoek(0, 0, 300, 60),
                 wmfLettertype(30), wmfKies(2), wmfRecord(0x0209, {int(wit & 0xffff), int(wit >> 16)}), wmfRecord(0x0102, {1}),
                 wmfRecord(0x012E, {24}), wmfRecord(0x001E, {}), wmfTekst(10, 45, "Kwistelen"),
                 wmfRecord(0x0127, {-1})},
                3);
        const auto beeld = kw::laadPlaatje(schrijf(map, "opgeslagen.wmf", data));
        QVERIFY(beeld.has_value());
        // White letters on blue: no other colour, so no box behind them; their baseline at 45 leaves
        // the top of the picture blue and puts the letters above the baseline.
        int letters = 0, boven = 0, onder = 0;
        for (int y = 0; y < beeld->height(); ++y)
            for (int x = 0; x < beeld->width(); ++x) {
                const QColor c = beeld->pixelColor(x, y);
                QVERIFY2(c.blue() == 255 && c.red() == c.green(), qPrintable(tekst(c)));
                if (c.red() > 128) {
                    ++letters;
                    (y < 45 ? boven : onder) += 1;
                }
            }
        QVERIFY2(letters > 200, qPrintable(QString::number(letters)));
        QVERIFY2(onder < letters / 20, qPrintable(QStringLiteral("%1 of %2").arg(onder).arg(letters)));
        Q_UNUSED(boven);
    }

    // Anything else is not a picture: another extension, or a file that is not of the kind its
    // extension says. None of these throws; the caller shows its message.
    void geenGeldigPlaatje_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QByteArray>("data");

        const QByteArray rommel = QByteArray("Dit is geen plaatje maar gewoon tekst.\r\n").repeated(20);
        const QByteArray bmp = bitmap("BMP", QSize(30, 20), Qt::green);
        QTest::newRow("tekstbestand") << "lees mij.txt" << rommel;
        QTest::newRow("bitmap met een andere extensie") << "groen.txt" << bmp;
        QTest::newRow("png") << "groen.png" << bitmap("PNG", QSize(30, 20), Qt::green);
        QTest::newRow("zonder extensie") << "groen" << bmp;
        QTest::newRow("png als bmp") << "png.bmp" << bitmap("PNG", QSize(30, 20), Qt::green);
        QTest::newRow("rommel als bmp") << "rommel.bmp" << rommel;
        QTest::newRow("afgekapte bmp") << "half.bmp" << bmp.left(40);
        QTest::newRow("rommel als ico") << "rommel.ico" << rommel;
        QTest::newRow("rommel als wmf") << "rommel.wmf" << rommel;
        QTest::newRow("rommel als emf") << "rommel.emf" << rommel;
        QTest::newRow("lege wmf") << "leeg.wmf" << QByteArray();
        QTest::newRow("lege emf") << "leeg.emf" << QByteArray();
        QTest::newRow("afgekapte emf-kop") << "kop.emf" << emfLinksRood().left(60);
        QTest::newRow("emf als wmf") << "emf.wmf" << emfLinksRood();
        QTest::newRow("wmf als emf") << "wmf.emf" << wmfRoodBlauw(200, 100, 96);
        QTest::newRow("wmf zonder eenheden per inch") << "nul.wmf" << wmfRoodBlauw(200, 100, 0);
        // Pictures too large to draw are refused instead of filling the memory.
        QTest::newRow("wmf van 30000 inch") << "groot.wmf" << wmfRoodBlauw(30000, 30000, 1);
        QTest::newRow("emf van 8 meter") << "groot.emf"
                                          << emf(QRect(0, 0, 100, 100), QSize(800000, 800000), {}, 1);
    }
    void geenGeldigPlaatje()
    {
        QFETCH(QString, naam);
        QFETCH(QByteArray, data);
        QVERIFY(!kw::laadPlaatje(schrijf(map, naam, data)).has_value());
    }

    // A file of a picture kind that cannot be opened is a file error, not an invalid picture.
    void kanNietOpenen_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<bool>("alsMap");
        QTest::addColumn<QString>("tekst");
        for (const char *ext : {"bmp", "ico", "wmf", "EMF"})
            QTest::addRow("ontbreekt.%s", ext) << QStringLiteral("ontbreekt.") + QLatin1String(ext) << false
                                               << "File not found";
        QTest::newRow("map met de naam van een bitmap") << "map.bmp" << true << "File access denied";
        QTest::newRow("map met de naam van een metafile") << "map.wmf" << true << "File access denied";
    }
    void kanNietOpenen()
    {
        QFETCH(QString, naam);
        QFETCH(bool, alsMap);
        QFETCH(QString, tekst);
        if (alsMap)
            QVERIFY(QDir(map.path()).mkpath(naam));
        try {
            kw::laadPlaatje(map.filePath(naam));
            QFAIL("no error");
        } catch (const kw::EInOutError &e) {
            QCOMPARE(QString::fromStdString(e.tekst()), tekst);
        }
    }
};

QTEST_MAIN(TstPlaatje)
#include "tst_plaatje.moc"
