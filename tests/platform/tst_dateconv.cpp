#include "dateconv.h"
#include "errors.h"

#include <QtTest>

using kw::DatumPatroon;

class TstDateConv : public QObject {
    Q_OBJECT
private slots:
    void dagnummers()
    {
        QCOMPARE(kw::dagnummer(1899, 12, 30), 0);
        QCOMPARE(kw::dagnummer(1900, 1, 1), 2);
        QCOMPARE(kw::dagnummer(2000, 1, 1), 36526);
        QCOMPARE(kw::dagnummer(1800, 1, 1), -36522);
        for (int d : {-700000, -1, 0, 1, 36526, 46000, 2900000}) {
            int j, m, dd;
            kw::kalenderdatum(d, j, m, dd);
            QCOMPARE(kw::dagnummer(j, m, dd), d);
        }
    }

    void patronen_data()
    {
        QTest::addColumn<QString>("formaat");
        QTest::addColumn<int>("volgorde");
        QTest::addColumn<QChar>("scheiding");
        QTest::addColumn<QString>("tekst");  // 5 March 2026
        QTest::newRow("nl") << "dd-MM-yyyy" << int(DatumPatroon::DagMaandJaar) << QChar('-') << "05-03-2026";
        QTest::newRow("us") << "M/d/yy" << int(DatumPatroon::MaandDagJaar) << QChar('/') << "3/5/26";
        QTest::newRow("iso") << "yyyy-MM-dd" << int(DatumPatroon::JaarMaandDag) << QChar('-') << "2026-03-05";
        QTest::newRow("de") << "dd.MM.yy" << int(DatumPatroon::DagMaandJaar) << QChar('.') << "05.03.26";
        QTest::newRow("maandnaam") << "d MMM yyyy" << int(DatumPatroon::DagMaandJaar) << QChar(' ') << "5 03 2026";
    }
    void patronen()
    {
        QFETCH(QString, formaat);
        QFETCH(int, volgorde);
        QFETCH(QChar, scheiding);
        QFETCH(QString, tekst);
        const DatumPatroon p = kw::patroonUitFormaat(formaat.toStdString());
        QCOMPARE(int(p.volgorde), volgorde);
        QCOMPARE(QChar(p.scheiding), scheiding);
        const double d = kw::dagnummer(2026, 3, 5);
        QCOMPARE(QString::fromStdString(kw::DateToStr(d, p)), tekst);
        QCOMPARE(kw::StrToDate(tekst.toStdString(), p, 2026), d);
    }

    void lezen_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("jaar");
        QTest::addColumn<int>("maand");
        QTest::addColumn<int>("dag");
        QTest::newRow("vol") << "15-12-2026" << 2026 << 12 << 15;
        QTest::newRow("een cijfer") << "1-2-2026" << 2026 << 2 << 1;
        QTest::newRow("blanks") << "  1-2-2026 " << 2026 << 2 << 1;
        QTest::newRow("twee cijfers recent") << "15-12-26" << 2026 << 12 << 15;
        QTest::newRow("venster boven") << "01-01-75" << 2075 << 1 << 1;
        QTest::newRow("venster onder") << "01-01-76" << 1976 << 1 << 1;
        QTest::newRow("99") << "30-12-99" << 1999 << 12 << 30;
        QTest::newRow("schrikkeldag") << "29-02-2024" << 2024 << 2 << 29;
        QTest::newRow("oud") << "30-12-1899" << 1899 << 12 << 30;
    }
    void lezen()
    {
        QFETCH(QString, tekst);
        QFETCH(int, jaar);
        QFETCH(int, maand);
        QFETCH(int, dag);
        const DatumPatroon nl = kw::patroonUitFormaat("dd-MM-yyyy");
        QCOMPARE(kw::StrToDate(tekst.toStdString(), nl, 2026), double(kw::dagnummer(jaar, maand, dag)));
    }

    void ongeldig_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::newRow("leeg") << "";
        QTest::newRow("lege maskervelden") << "  -  -  ";
        QTest::newRow("geen schrikkeljaar") << "29-02-2025";
        QTest::newRow("maand 13") << "01-13-2026";
        QTest::newRow("dag 0") << "00-01-2026";
        QTest::newRow("andere scheiding") << "15/12/2026";
        QTest::newRow("drie cijfers jaar") << "15-12-202";
        QTest::newRow("ontbrekend jaar") << "15-12";
        QTest::newRow("rest") << "15-12-2026x";
        QTest::newRow("letters") << "vijftien";
        QTest::newRow("onvolledig masker") << "1_-12-26";
    }
    void ongeldig()
    {
        QFETCH(QString, tekst);
        const DatumPatroon nl = kw::patroonUitFormaat("dd-MM-yyyy");
        try {
            kw::StrToDate(tekst.toStdString(), nl, 2026);
            QFAIL("geen fout");
        } catch (const kw::EConvertError &e) {
            QCOMPARE(QString::fromLatin1(e.what()), "'" + tekst + "' is not a valid date");
        }
    }

    void tweeCijferJaarSchrijvenEnTerugLezen()
    {
        const DatumPatroon kort = kw::patroonUitFormaat("dd-MM-yy");
        const double d = kw::dagnummer(2031, 7, 4);
        QCOMPARE(QString::fromStdString(kw::DateToStr(d, kort)), QString("04-07-31"));
        QCOMPARE(kw::StrToDate("04-07-31", kort, 2026), d);
    }
};

QTEST_APPLESS_MAIN(TstDateConv)
#include "tst_dateconv.moc"
