// Build tool: renders the program's scalable icon to the PNG sizes of the icon theme.
// icoonpng <icon.svg> <out folder> <size>...  writes <out folder>/<size>x<size>/apps/<name>.png
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

// Exits with 2 unless at least one size follows the SVG and the output folder: the program's own
// name, the SVG and the folder already make three arguments.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: icoonpng icon.svg outdir size...\n");
        return 2;
    }
    QSvgRenderer svg(args[1]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "icoonpng: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    // completeBaseName drops only the last suffix, so "nl.kwistelen.Kwistelen.svg" gives
    // "nl.kwistelen.Kwistelen.png".
    const QString naam = QFileInfo(args[1]).completeBaseName() + QStringLiteral(".png");
    for (int i = 3; i < args.size(); ++i) {
        const int maat = args[i].toInt();
        QImage beeld(maat, maat, QImage::Format_ARGB32_Premultiplied);
        beeld.fill(Qt::transparent);
        QPainter p(&beeld);
        p.setRenderHint(QPainter::Antialiasing);
        // render() scales the whole picture to the image, so size 48 fills 48×48 pixels.
        svg.render(&p);
        p.end();
        // Size 48 gives <out>/48x48/apps, the layout programmaIcoon reads back from the resources.
        const QString map = args[2] + QStringLiteral("/%1x%1/apps").arg(maat);
        // mkpath also succeeds on a folder that already exists; the first failure ends the run,
        // and the sizes written before it stay on disk.
        if (!QDir().mkpath(map) || !beeld.save(map + QLatin1Char('/') + naam)) {
            std::fprintf(stderr, "icoonpng: cannot write %s\n", qPrintable(map));
            return 1;
        }
    }
    return 0;
}
