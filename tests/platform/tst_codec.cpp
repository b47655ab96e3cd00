#include "codec.h"

#include <QLineEdit>
#include <QtTest>

class TstCodec : public QObject {
    Q_OBJECT
private slots:
    void elkeByteHeenEnTerug()
    {
        std::string alle;
        for (int b = 0; b < 256; ++b)
            alle += static_cast<char>(b);
        bool ok = false;
        QCOMPARE(kw::naarAnsi(kw::naarQt(alle), &ok), alle);
        QVERIFY(ok);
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
        QCOMPARE(kw::naarQt(b), QString(QChar(unicode)));
        QCOMPARE(kw::naarAnsi(QString(QChar(unicode))), b);
    }

    void nietTeBewaren()
    {
        bool ok = true;
        QCOMPARE(kw::naarAnsi(QStringLiteral("a\u4e2db"), &ok), std::string("a?b"));
        QVERIFY(!ok);
        QVERIFY(!kw::isAnsi(QStringLiteral("\u0394")));
        QVERIFY(kw::isAnsi(QStringLiteral("caf\u00e9 \u20ac")));
    }

    void invoerWeigertVreemdeTekens()
    {
        QLineEdit edit;
        kw::alleenAnsi(&edit);
        QTest::keyClicks(&edit, QStringLiteral("deja"));
        edit.insert(QStringLiteral("\u00e0"));
        QCOMPARE(edit.text(), QStringLiteral("deja\u00e0"));
        edit.insert(QStringLiteral("\u4e2d"));
        QCOMPARE(edit.text(), QStringLiteral("deja\u00e0"));
    }
};

QTEST_MAIN(TstCodec)
#include "tst_codec.moc"
