// The program on the desktop: its command line and where it finds its help document.
#include "bureaublad.h"
#include "opdrachtregel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using kw::Opdrachtregel;

class TstBureaublad : public QObject {
    Q_OBJECT

    static void maakBestand(const QString &pad)
    {
        QVERIFY(QDir().mkpath(QFileInfo(pad).absolutePath()));
        QFile f(pad);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

private slots:
    void opdrachtregel_data()
    {
        QTest::addColumn<QStringList>("argumenten");
        QTest::addColumn<int>("actie");
        QTest::addColumn<QString>("les");
        QTest::addColumn<QString>("fout");

        const int starten = Opdrachtregel::Starten, hulp = Opdrachtregel::Hulp, versie = Opdrachtregel::Versie,
                  fout = Opdrachtregel::Fout;
        QTest::newRow("niets") << QStringList{} << starten << "" << "";
        QTest::newRow("les") << QStringList{"woorden.les"} << starten << "woorden.les" << "";
        QTest::newRow("les met spatie") << QStringList{"/tmp/mijn les.les"} << starten << "/tmp/mijn les.les" << "";
        QTest::newRow("les die met streep begint") << QStringList{"--", "-raar.les"} << starten << "-raar.les" << "";
        QTest::newRow("--help") << QStringList{"--help"} << hulp << "" << "";
        QTest::newRow("-h") << QStringList{"-h"} << hulp << "" << "";
        QTest::newRow("-?") << QStringList{"-?"} << hulp << "" << "";
        QTest::newRow("--version") << QStringList{"--version"} << versie << "" << "";
        QTest::newRow("-v met les") << QStringList{"-v", "a.les"} << versie << "" << "";
        QTest::newRow("help wint van onbekende optie") << QStringList{"--rare", "--help"} << hulp << "" << "";
        QTest::newRow("onbekende optie") << QStringList{"--rare"} << fout << "" << "onbekende optie 'rare'";
        QTest::newRow("twee lessen") << QStringList{"a.les", "b.les"} << fout << ""
                                     << QString::fromUtf8("geef hoogstens één les op");
    }
    void opdrachtregel()
    {
        QFETCH(QStringList, argumenten);
        QFETCH(int, actie);
        QFETCH(QString, les);
        QFETCH(QString, fout);
        argumenten.prepend(QStringLiteral("kwistelen"));
        const Opdrachtregel r = kw::leesOpdrachtregel(argumenten);
        QCOMPARE(int(r.actie), actie);
        QCOMPARE(r.les, les);
        QCOMPARE(r.tekst, fout);
    }

    void hulpEnVersieInHetNederlands()
    {
        const QString t = kw::hulpTekst(QStringLiteral("/usr/share/kwistelen/help/Kwistelen.html"), true);
        QVERIFY(t.startsWith(QStringLiteral("Gebruik: kwistelen [OPTIE] [LES]\n")));
        QVERIFY(t.contains(QStringLiteral("-h, --help     toont deze hulp en stopt")));
        QVERIFY(t.endsWith(QStringLiteral("Handleiding: /usr/share/kwistelen/help/Kwistelen.html\n")));
        QVERIFY(kw::hulpTekst(QStringLiteral("/x/Kwistelen.html"), false)
                    .endsWith(QStringLiteral("Handleiding: niet gevonden (verwacht in /x/Kwistelen.html)\n")));
        QCOMPARE(kw::versieTekst(), QStringLiteral("Kwistelen 1.0\n"));
    }

    // Installed (bin/ beside share/kwistelen/help), in the build tree (Help/ beside the program), or
    // missing: then the installed place, so that the help window names where it should be.
    void helpBestand()
    {
        QTemporaryDir map;
        const QString bin = map.filePath(QStringLiteral("prefix/bin"));
        QVERIFY(QDir().mkpath(bin));
        const QString geinstalleerd = map.filePath(QStringLiteral("prefix/share/kwistelen/help/Kwistelen.html"));
        QCOMPARE(kw::helpBestand(bin), geinstalleerd);
        QVERIFY(!QFileInfo::exists(geinstalleerd));

        const QString bouwmap = map.filePath(QStringLiteral("prefix/bin/Help/Kwistelen.html"));
        maakBestand(bouwmap);
        QCOMPARE(kw::helpBestand(bin), bouwmap);
        maakBestand(geinstalleerd);
        QCOMPARE(kw::helpBestand(bin), geinstalleerd);
        QCOMPARE(kw::helpBestand(bin + QStringLiteral("/")), geinstalleerd);
    }

    void icoonInAlleMaten()
    {
        const QIcon icoon = kw::programmaIcoon();
        QVERIFY(!icoon.isNull());
        for (int maat : {16, 32, 48, 256}) {
            const QImage beeld = icoon.pixmap(maat).toImage();
            QCOMPARE(beeld.size(), QSize(maat, maat));
            // A rounded tile: the corner is clear, the middle is drawn.
            QCOMPARE(qAlpha(beeld.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(beeld.pixel(maat / 2, maat / 2)), 255);
        }
    }
};

QTEST_MAIN(TstBureaublad)
#include "tst_bureaublad.moc"
