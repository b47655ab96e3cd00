// A word list without a quote is split directly instead of by libcsv; both must give the very same
// records (fields and the line each starts on) for every text and separator. The awkward lists are
// pinned to the records they must give, and random texts of blanks, separators and line ends hold the
// two splitters to each other.
#include "woordenlijstsplitsen.h"

#include <QtTest>

#include <random>
#include <string>

using kw::detail::LijstRecords;

namespace {

// "line: field|field|..." per record, as the failing comparison shows it.
QStringList toon(const LijstRecords &records)
{
    QStringList uit;
    for (const auto &[regel, velden] : records) {
        QStringList v;
        for (const std::string &veld : velden)
            v << QString::fromUtf8(veld.data(), qsizetype(veld.size()));
        uit << QString::number(regel) + QStringLiteral(": ") + v.join(u'|');
    }
    return uit;
}

// The bytes of a text as C would write them, to name a failing random text.
QByteArray zichtbaar(const std::string &s)
{
    QByteArray uit;
    for (const char c : s) {
        if (c == '\t')
            uit += "\\t";
        else if (c == '\r')
            uit += "\\r";
        else if (c == '\n')
            uit += "\\n";
        else if (static_cast<unsigned char>(c) >= 0x80)
            uit += "\\x" + QByteArray::number(static_cast<unsigned char>(c), 16);
        else
            uit += c;
    }
    return uit;
}

} // namespace

class TstLijstSplitsen : public QObject {
    Q_OBJECT

private slots:
    void lastigeLijsten_data()
    {
        QTest::addColumn<QByteArray>("tekst");
        QTest::addColumn<QString>("scheiding");
        QTest::addColumn<QStringList>("records");

        QTest::newRow("empty text") << QByteArray() << ";" << QStringList();
        QTest::newRow("line ends only") << QByteArray("\r\n\n\r\r\n") << ";" << QStringList();
        QTest::newRow("lone CR line ends") << QByteArray("kat;cat\rhond;dog\r") << ";"
                                           << QStringList{"1: kat|cat", "2: hond|dog"};
        QTest::newRow("CR LF, last line without end")
            << QByteArray("kat,cat\r\nhond,dog") << "," << QStringList{"1: kat|cat", "2: hond|dog"};
        QTest::newRow("LF then CR are two line ends")
            << QByteArray("kat;cat\n\rhond;dog") << ";" << QStringList{"1: kat|cat", "3: hond|dog"};
        QTest::newRow("CR then CR LF are two line ends")
            << QByteArray("kat;cat\r\r\nhond;dog") << ";" << QStringList{"1: kat|cat", "3: hond|dog"};
        QTest::newRow("empty and blank lines between")
            << QByteArray("kat;cat\n\n  \t \nhond;dog\n") << ";" << QStringList{"1: kat|cat", "4: hond|dog"};
        QTest::newRow("tab list: a line of blanks and tabs has fields")
            << QByteArray("kat\tcat\n\n  \t \nhond\tdog\n") << "\t"
            << QStringList{"1: kat|cat", "3: |", "4: hond|dog"};
        QTest::newRow("blanks around fields, not inside")
            << QByteArray("kat ;\t cat \n  de hond;  dog\t") << ";" << QStringList{"1: kat|cat", "2: de hond|dog"};
        QTest::newRow("tab list: tabs are not blanks")
            << QByteArray("kat\t cat \n hond\tdog\tDieren\n") << "\t"
            << QStringList{"1: kat|cat", "2: hond|dog|Dieren"};
        QTest::newRow("separator at the end of the file")
            << QByteArray("kat;cat;\nhond;dog;") << ";" << QStringList{"1: kat|cat|", "2: hond|dog|"};
        QTest::newRow("separator and blanks at the end of the file")
            << QByteArray("kat,cat, \t") << "," << QStringList{"1: kat|cat|"};
        QTest::newRow("line of separators only") << QByteArray("kat,cat\n,,\nhond,dog\n") << ","
                                                 << QStringList{"1: kat|cat", "2: ||", "3: hond|dog"};
        QTest::newRow("blanks and one separator") << QByteArray("  ;  ") << ";" << QStringList{"1: |"};
        QTest::newRow("other separators are text")
            << QByteArray("a,b;c\td\n") << ";" << QStringList{"1: a,b|c\td"};
        QTest::newRow("UTF-8 and a NUL byte kept")
            << QByteArray("\xC3\xA9t\xC3\xA9;\0x", 8) << ";"
            << QStringList{QStringLiteral("1: \u00e9t\u00e9|") + QChar(0) + "x"};
    }
    void lastigeLijsten()
    {
        QFETCH(QByteArray, tekst);
        QFETCH(QString, scheiding);
        QFETCH(QStringList, records);
        const std::string_view data(tekst.constData(), size_t(tekst.size()));
        const char sep = scheiding.toLatin1().at(0);
        QCOMPARE(toon(kw::detail::recordsMetLibcsv(data, sep)), records);
        QCOMPARE(toon(kw::detail::recordsZonderAanhaling(data, sep)), records);
    }

    // Short random texts, so that every mix of blanks, separators and line ends comes by, at every
    // place in a line and at the end of the text.
    void willekeurigeTeksten()
    {
        static const char *const stukken[] = {"a", " ", "\t", ";", ",", "\r", "\n", "\xC3\xA9", "\xC3"};
        std::mt19937 gen(20261218);
        std::uniform_int_distribution<size_t> lengte(0, 24), stuk(0, std::size(stukken) - 1);
        for (int n = 0; n < 20000; ++n) {
            std::string tekst;
            for (size_t k = lengte(gen); k > 0; --k)
                tekst += stukken[stuk(gen)];
            for (const char sep : {'\t', ';', ','}) {
                const LijstRecords snel = kw::detail::recordsZonderAanhaling(tekst, sep);
                const LijstRecords libcsv = kw::detail::recordsMetLibcsv(tekst, sep);
                if (snel != libcsv)
                    QFAIL(qPrintable(QStringLiteral("text \"%1\", separator \"%2\": %3, libcsv %4")
                                         .arg(QString::fromLatin1(zichtbaar(tekst)),
                                              QString::fromLatin1(zichtbaar(std::string(1, sep))),
                                              toon(snel).join(u'/'), toon(libcsv).join(u'/'))));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TstLijstSplitsen)
#include "tst_lijstsplitsen.moc"
