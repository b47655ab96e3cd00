// The yardstick of the start-up benchmark: a bare Qt 6 main window with four menus of a few
// entries each and an 800 x 566 picture, shown maximised. Nothing else.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow venster;
    venster.setWindowTitle(QStringLiteral("Kaal"));
    for (const char *menu : {"&Bestanden", "&Werken", "&Voorbereiden", "&Help"}) {
        QMenu *m = venster.menuBar()->addMenu(QString::fromLatin1(menu));
        m->addAction(QStringLiteral("Een"));
        m->addAction(QStringLiteral("Twee"));
        m->addSeparator();
        m->addAction(QStringLiteral("Drie"));
    }
    auto *plaatje = new QLabel;
    plaatje->setPixmap(QPixmap(QStringLiteral(":/kaal/achtergrond.png")));
    plaatje->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    venster.setCentralWidget(plaatje);
    venster.showMaximized();
    return app.exec();
}
