#include "errors.h"
#include "intconv.h"

#include <QtTest>

class TstIntConv : public QObject {
    Q_OBJECT
private slots:
    void geldig_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("waarde");
        QTest::newRow("gewoon") << "42" << 42;
        QTest::newRow("nul") << "0" << 0;
        QTest::newRow("voorloopnullen") << "007" << 7;
        QTest::newRow("voorloopblanks") << "   12" << 12;
        QTest::newRow("plus") << "+5" << 5;
        QTest::newRow("min") << "-3" << -3;
        QTest::newRow("blanks en min") << "  -17" << -17;
        QTest::newRow("dollar hex") << "$1F" << 31;
        QTest::newRow("x hex") << "x10" << 16;
        QTest::newRow("X hex") << "XfF" << 255;
        QTest::newRow("0x hex") << "0x7fffffff" << 2147483647;
        QTest::newRow("0X hex") << "0XA" << 10;
        QTest::newRow("min hex") << "-$10" << -16;
        QTest::newRow("hex alle bits") << "$FFFFFFFF" << -1;
        QTest::newRow("grootste") << "2147483647" << 2147483647;
        QTest::newRow("kleinste") << "-2147483648" << int(-2147483648LL);
    }
    void geldig()
    {
        QFETCH(QString, tekst);
        QFETCH(int, waarde);
        QCOMPARE(kw::StrToInt(tekst.toStdString()), waarde);
    }

    void ongeldig_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::newRow("leeg") << "";
        QTest::newRow("alleen blanks") << "   ";
        QTest::newRow("blank erachter") << "12 ";
        QTest::newRow("woord erachter") << "3 woorden";
        QTest::newRow("alleen teken") << "-";
        QTest::newRow("komma") << "1,5";
        QTest::newRow("te groot") << "2147483648";
        QTest::newRow("te klein") << "-2147483649";
        QTest::newRow("hex te groot") << "$100000000";
        QTest::newRow("leeg hex") << "$";
        QTest::newRow("hex zonder prefix") << "1F";
        QTest::newRow("tab ervoor") << "\t5";
        QTest::newRow("dubbel teken") << "--5";
        QTest::newRow("heel lang") << "99999999999999999999999999";
    }
    void ongeldig()
    {
        QFETCH(QString, tekst);
        try {
            kw::StrToInt(tekst.toStdString());
            QFAIL("geen fout");
        } catch (const kw::EConvertError &e) {
            QCOMPARE(QString::fromLatin1(e.what()), "'" + tekst + "' is not a valid integer value");
        }
    }

    void schrijven()
    {
        QCOMPARE(kw::IntToStr(-42), std::string("-42"));
        QCOMPARE(kw::IntToStr(0), std::string("0"));
        QCOMPARE(kw::IntToStr(2147483647), std::string("2147483647"));
    }
};

QTEST_APPLESS_MAIN(TstIntConv)
#include "tst_intconv.moc"
