// The byte-level mending of a Windows metafile before libwmf reads it: the drawing state set again
// after each SAVEDC, a header that says what the records are, and where a placeable metafile's box
// lies in the coordinates libwmf draws in.
#include "wmfherstel.h"

#include <QtTest>

#include <cstring>
#include <vector>

namespace {

struct Record {
    quint16 functie;
    std::vector<quint16> woorden;
    bool operator==(const Record &) const = default;
};

quint32 le32(const QByteArray &b, qsizetype pos)
{
    quint32 v = 0;
    std::memcpy(&v, b.constData() + pos, 4);
    return v;
}

// A standard header of nine words (its file size and largest record as given), then the records.
QByteArray wmf(const std::vector<Record> &records, quint32 grootte = 0, quint32 grootste = 0)
{
    QByteArray b;
    const auto w16 = [&b](int v) { b.append(char(v & 0xff)).append(char((v >> 8) & 0xff)); };
    const auto w32 = [&w16](quint32 v) { w16(int(v & 0xffff)); w16(int(v >> 16)); };
    w16(1);
    w16(9);
    w16(0x0300);
    w32(grootte);
    w16(1);
    w32(grootste);
    w16(0);
    for (const Record &r : records) {
        w32(quint32(3 + r.woorden.size()));
        w16(r.functie);
        for (quint16 w : r.woorden)
            w16(w);
    }
    return b;
}

// The records of a file made by wmf(), read back.
std::vector<Record> records(const QByteArray &b)
{
    std::vector<Record> uit;
    for (qsizetype pos = 18; pos + 6 <= b.size();) {
        const quint32 woorden = le32(b, pos);
        if (woorden < 3 || pos + 2 * qsizetype(woorden) > b.size())
            break;
        Record r{quint16(uchar(b[pos + 4]) | uchar(b[pos + 5]) << 8), {}};
        for (quint32 i = 3; i < woorden; ++i)
            r.woorden.push_back(quint16(uchar(b[pos + 2 * i]) | uchar(b[pos + 2 * i + 1]) << 8));
        uit.push_back(r);
        pos += 2 * qsizetype(woorden);
    }
    return uit;
}

const Record saveDc{0x001E, {}};
const Record restoreDc{0x0127, {0xFFFF}};
const Record eind{0x0000, {}};
const Record transparant{0x0102, {1}};
const Record uitlijningBasislijn{0x012E, {24}};
const Record witteTekst{0x0209, {0xFFFF, 0x00FF}};
const Record rechthoek{0x041B, {10, 10, 0, 0}};

} // namespace

Q_DECLARE_METATYPE(std::vector<Record>)

class TstWmfHerstel : public QObject {
    Q_OBJECT

private slots:
    // After SAVEDC the state that was in effect is set again, by the records that set it; a state
    // that is libwmf's default needs no record, and RESTOREDC brings back the state saved.
    void staatNaOpslaan_data()
    {
        QTest::addColumn<std::vector<Record>>("in");
        QTest::addColumn<std::vector<Record>>("uit");
        QTest::newRow("standaardstaat") << std::vector<Record>{saveDc, rechthoek, restoreDc, eind}
                                        << std::vector<Record>{saveDc, rechthoek, restoreDc, eind};
        QTest::newRow("gezette staat")
            << std::vector<Record>{transparant, uitlijningBasislijn, witteTekst, saveDc, rechthoek, eind}
            << std::vector<Record>{transparant, uitlijningBasislijn, witteTekst, saveDc, transparant,
                                   uitlijningBasislijn, witteTekst, rechthoek, eind};
        QTest::newRow("terug naar de opgeslagen staat")
            << std::vector<Record>{saveDc, transparant, restoreDc, saveDc, eind}
            << std::vector<Record>{saveDc, transparant, restoreDc, saveDc, eind};
        QTest::newRow("staat binnen een opgeslagen staat")
            << std::vector<Record>{transparant, saveDc, witteTekst, saveDc, restoreDc, restoreDc, saveDc, eind}
            << std::vector<Record>{transparant, saveDc, transparant, witteTekst, saveDc, transparant, witteTekst,
                                   restoreDc, restoreDc, saveDc, transparant, eind};
    }
    void staatNaOpslaan()
    {
        QFETCH(std::vector<Record>, in);
        QFETCH(std::vector<Record>, uit);
        const QByteArray hersteld = kw::meta::zetStaatNaOpslaan(wmf(in), 18);
        QCOMPARE(records(hersteld), uit);
        QCOMPARE(qsizetype(le32(hersteld, 6)) * 2, hersteld.size());
    }

    // The header's largest record is the largest record there is, whatever the header claimed (libwmf
    // takes a buffer of that size first); a record that does not fit the file ends the records, and
    // what follows the end record stays.
    void kop_data()
    {
        QTest::addColumn<QByteArray>("in");
        QTest::addColumn<quint32>("grootste");
        QTest::addColumn<int>("aantalRecords");
        QTest::addColumn<qsizetype>("lengte");
        const QByteArray gewoon = wmf({rechthoek, eind}, 0, 0xFFFFFFF0u);
        QTest::newRow("kop die gigabytes zegt") << gewoon << quint32(7) << 2 << gewoon.size();
        QTest::newRow("kop die te weinig zegt") << wmf({rechthoek, eind}, 1, 3) << quint32(7) << 2 << gewoon.size();
        QByteArray afgekapt = wmf({rechthoek, rechthoek});
        afgekapt.chop(4);
        QTest::newRow("afgekapt record") << afgekapt << quint32(7) << 1 << qsizetype(18 + 14);
        const QByteArray naEinde = wmf({rechthoek, eind}) + QByteArray("rest");
        QTest::newRow("bytes na het einde") << naEinde << quint32(7) << 2 << naEinde.size();
    }
    void kop()
    {
        QFETCH(QByteArray, in);
        QFETCH(quint32, grootste);
        QFETCH(int, aantalRecords);
        QFETCH(qsizetype, lengte);
        const QByteArray hersteld = kw::meta::zetStaatNaOpslaan(in, 18);
        QCOMPARE(le32(hersteld, 12), grootste);
        QCOMPARE(hersteld.size(), lengte);
        QCOMPARE(qsizetype(le32(hersteld, 6)) * 2, lengte);
        QCOMPARE(int(records(hersteld).size()), aantalRecords);
    }

    // A placeable metafile's box of 2000 x 1000 units, 1000 to the inch, in libwmf's device
    // coordinates, for the mapping set before the first record that draws.
    void kaderInApparaat_data()
    {
        QTest::addColumn<std::vector<Record>>("in");
        QTest::addColumn<QRectF>("kader");
        const Record anisotroop{0x0103, {8}}, venster{0x020C, {1000, 2000}}, kijk{0x020E, {200, 400}};
        QTest::newRow("eenheden van de kop") << std::vector<Record>{eind} << QRectF(0, 0, 144, 72);
        QTest::newRow("MM_TEXT") << std::vector<Record>{{0x0103, {1}}, eind} << QRectF(0, 0, 2000, 1000);
        QTest::newRow("anisotroop") << std::vector<Record>{anisotroop, venster, kijk, eind} << QRectF(0, 0, 400, 200);
        QTest::newRow("anisotroop met oorsprong")
            << std::vector<Record>{anisotroop, {0x020B, {50, 100}}, venster, kijk, eind} << QRectF(-20, -10, 400, 200);
        QTest::newRow("afbeelding na de eerste tekening telt niet")
            << std::vector<Record>{rechthoek, anisotroop, venster, kijk, eind} << QRectF(0, 0, 144, 72);
    }
    void kaderInApparaat()
    {
        QFETCH(std::vector<Record>, in);
        QFETCH(QRectF, kader);
        const QByteArray data = QByteArray(22, '\0') + wmf(in);
        const std::optional<QRectF> gevonden = kw::meta::kaderInApparaat(data, 0, 0, 2000, 1000, 1000);
        QVERIFY(gevonden.has_value());
        QCOMPARE(*gevonden, kader);
    }

    // An (an)isotropic mapping without extents has no box.
    void kaderZonderAfmetingen()
    {
        const QByteArray data = QByteArray(22, '\0') + wmf({{0x0103, {8}}, eind});
        QVERIFY(!kw::meta::kaderInApparaat(data, 0, 0, 2000, 1000, 1000).has_value());
    }
};

QTEST_MAIN(TstWmfHerstel)
#include "tst_wmfherstel.moc"
