// The program's texts (UTF-8) against Qt's strings, the Windows-1252 code page of older files, the
// check of UTF-8 and the composed form in which answers are compared.
#include "ansi.h"
#include "codec.h"

#include <QLineEdit>
#include <QtTest>

class TstCodec : public QObject {
    Q_OBJECT
private slots:
    void elkeSchriftHeenEnTerug_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::newRow("Russisch") << QStringLiteral("собака");
        QTest::newRow("Grieks") << QStringLiteral("σκύλος");
        QTest::newRow("Pools") << QStringLiteral("pies ąęłńóśźż");
        QTest::newRow("Turks") << QStringLiteral("köpek ğış İ");
        QTest::newRow("Chinees") << QStringLiteral("狗");
        QTest::newRow("Arabisch") << QStringLiteral("كلب");
        QTest::newRow("buiten het basisvlak") << QStringLiteral("\U00020000 \U0001F415");
        QTest::newRow("ontleed") << QStringLiteral("e\u0301");
    }
    void elkeSchriftHeenEnTerug()
    {
        QFETCH(QString, tekst);
        const std::string bank = kw::vanQt(tekst);
        QCOMPARE(bank, tekst.toUtf8().toStdString());
        QVERIFY(kw::isUtf8(bank));
        QCOMPARE(kw::naarQt(bank), tekst);
    }

    void elkeAnsiByteHeenEnTerug()
    {
        std::string alle;
        for (int b = 0; b < 256; ++b)
            alle += static_cast<char>(b);
        bool ok = false;
        QCOMPARE(kw::naarAnsi(kw::ansiNaarQt(alle), &ok), alle);
        QVERIFY(ok);
        // The Qt-free way goes the same way: every byte one character, and back.
        const std::string utf8 = kw::ansiNaarUtf8(alle);
        QCOMPARE(kw::naarQt(utf8), kw::ansiNaarQt(alle));
        QVERIFY(kw::pastInAnsi(utf8));
        std::string terug;
        kw::naarAnsiToe(utf8, terug);
        QCOMPARE(terug, alle);
        QCOMPARE(kw::utf8NaarAnsi(utf8), std::optional<std::string>(alle));
    }

    void tekens_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("unicode");
        QTest::newRow("euro") << 0x80 << 0x20AC;
        QTest::newRow("aanhalingsteken") << 0x93 << 0x201C;
        QTest::newRow("oe") << 0x9C << 0x0153;
        QTest::newRow("Y trema") << 0x9F << 0x0178;
        QTest::newRow("e accent") << 0xE9 << 0x00E9;
        QTest::newRow("ongedefinieerd 81") << 0x81 << 0x0081;
        QTest::newRow("ongedefinieerd 9D") << 0x9D << 0x009D;
        QTest::newRow("nbsp") << 0xA0 << 0x00A0;
    }
    void tekens()
    {
        QFETCH(int, byte);
        QFETCH(int, unicode);
        const std::string b(1, static_cast<char>(byte));
        QCOMPARE(kw::ansiNaarQt(b), QString(QChar(unicode)));
        QCOMPARE(kw::naarAnsi(QString(QChar(unicode))), b);
        QCOMPARE(kw::naarQt(kw::ansiNaarUtf8(b)), QString(QChar(unicode)));
    }

    void pastInAnsi_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("past");
        QTest::newRow("ascii") << QStringLiteral("hond en kat") << true;
        QTest::newRow("accenten en euro") << QStringLiteral("café € œ ™ Ÿ") << true;
        QTest::newRow("ongedefinieerd") << QStringLiteral("\u0081\u009d") << true;
        QTest::newRow("Pools") << QStringLiteral("łódź") << false;
        QTest::newRow("Grieks") << QStringLiteral("σ") << false;
        QTest::newRow("ontleed accent") << QStringLiteral("e\u0301") << false;
        QTest::newRow("ander stuurteken") << QStringLiteral("\u0085") << false;
    }
    void pastInAnsi()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, past);
        QCOMPARE(kw::pastInAnsi(kw::vanQt(tekst)), past);
        QCOMPARE(kw::isAnsi(tekst), past);
    }

    void eersteFouteUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("plek");  // -1: all well-formed
        QTest::newRow("leeg") << QByteArray() << -1;
        QTest::newRow("vier bytes") << QByteArray("ab\xF0\x9F\x90\x95") << -1;
        QTest::newRow("lange ascii dan fout") << QByteArray("0123456789abcdef\xFF") << 16;
        QTest::newRow("losse vervolgbyte") << QByteArray("ab\x80") << 2;
        QTest::newRow("te lange vorm") << QByteArray("a\xC0\x80") << 1;
        QTest::newRow("surrogaat") << QByteArray("\xED\xA0\x80") << 0;
        QTest::newRow("voorbij U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << 0;
        QTest::newRow("afgebroken") << QByteArray("\xD1\x81\xE2\x82") << 2;
        QTest::newRow("Windows-1252") << QByteArray("caf\xE9") << 3;
    }
    void eersteFouteUtf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, plek);
        const size_t p = kw::eersteFouteUtf8(std::string_view(bytes.constData(), size_t(bytes.size())));
        QCOMPARE(p == std::string_view::npos ? -1 : int(p), plek);
        QCOMPARE(QString::fromUtf8(bytes).toUtf8() == bytes, plek < 0);  // Qt agrees
    }

    void nfc_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("samengesteld");
        QTest::newRow("e met accent") << QStringLiteral("caf\u0065\u0301") << QStringLiteral("caf\u00e9");
        QTest::newRow("al samengesteld") << QStringLiteral("caf\u00e9") << QStringLiteral("caf\u00e9");
        QTest::newRow("Vietnamees, twee tekens") << QStringLiteral("\u0065\u0302\u0301") << QStringLiteral("\u1ebf");
        QTest::newRow("Hangul") << QStringLiteral("\u1100\u1161") << QStringLiteral("\uac00");
        QTest::newRow("Grieks") << QStringLiteral("\u03c9\u0301") << QStringLiteral("\u03ce");
        QTest::newRow("hoofdletters blijven") << QStringLiteral("E\u0301") << QStringLiteral("\u00c9");
        QTest::newRow("ascii") << QStringLiteral("hond") << QStringLiteral("hond");
    }
    void nfc()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, samengesteld);
        QCOMPARE(kw::naarQt(kw::nfc(kw::vanQt(tekst))), samengesteld);
    }

    void nfcLaatOngeldigeTekstStaan()
    {
        const std::string kapot = "e\xCC";
        QCOMPARE(kw::nfc(kapot), kapot);
        const std::string metNul("a\0e\xCC\x81", 5);
        QCOMPARE(kw::nfc(metNul), std::string("a\0\xC3\xA9", 4));
    }

    void invoerNeemtElkSchrift()
    {
        QLineEdit edit;
        kw::tekstInvoer(&edit);
        QTest::keyClicks(&edit, QStringLiteral("deja"));
        edit.insert(QStringLiteral("\u00e0 собака 狗 كلب e\u0301 \U0001F415"));
        QCOMPARE(edit.text(), QStringLiteral("deja\u00e0 собака 狗 كلب e\u0301 \U0001F415"));
        QVERIFY(edit.hasAcceptableInput());
        // A pasted line end, a tab or another control character is dropped.
        edit.setText(QString());
        edit.insert(QStringLiteral("σκύλος\r\n\t\u0085!"));
        QCOMPARE(edit.text(), QStringLiteral("σκύλος!"));
    }

    void invoerVanEenInvoermethode()
    {
        // An input method first shows what is being composed, then commits it: the commit is taken.
        QLineEdit edit;
        kw::tekstInvoer(&edit);
        QVERIFY(edit.testAttribute(Qt::WA_InputMethodEnabled));
        QInputMethodEvent samenstellen(QStringLiteral("gou"), {});
        QCoreApplication::sendEvent(&edit, &samenstellen);
        QInputMethodEvent vastleggen;
        vastleggen.setCommitString(QStringLiteral("狗"));
        QCoreApplication::sendEvent(&edit, &vastleggen);
        QCOMPARE(edit.text(), QStringLiteral("狗"));
    }
};

QTEST_MAIN(TstCodec)
#include "tst_codec.moc"
