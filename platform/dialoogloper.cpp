#include "dialoogloper.h"

#include "codec.h"
#include "filedialog.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kw {

namespace {

void centreer(QMessageBox &box)
{
    box.adjustSize();
    if (QScreen *scherm = QGuiApplication::primaryScreen()) {
        const QRect r = scherm->availableGeometry();
        box.move(r.center() - QPoint(box.width() / 2, box.height() / 2));
    }
}

// "A|*.a|B|*.b" as Qt's name filters "A (*.a)", "B (*.b)".
QStringList naamFilters(const QString &filter)
{
    QStringList uit;
    const QStringList delen = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < delen.size(); i += 2) {
        QString patronen = delen[i + 1];
        patronen.replace(QLatin1Char(';'), QLatin1Char(' '));
        uit << delen[i] + QStringLiteral(" (") + patronen + QLatin1Char(')');
    }
    return uit;
}

// The buttons of the boxes with buttons of their own carry a name, so that they can be found.
QString knopNaam(const QString &tekst)
{
    QString naam;
    for (QString woord : QString(tekst).remove(QLatin1Char('&')).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        woord[0] = woord[0].toUpper();
        naam += woord;
    }
    return naam + QStringLiteral("Btn");
}

class EchteLoper : public Dialoogloper {
public:
    int bericht(const Bericht &b) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(b.titel);
        box.setText(b.tekst);
        box.setTextFormat(Qt::PlainText);
        switch (b.soort) {
        case Waarschuwing:
            box.setIcon(QMessageBox::Warning);
            break;
        case Foutmelding:
            box.setIcon(QMessageBox::Critical);
            break;
        default:
            box.setIcon(QMessageBox::NoIcon);
            break;
        }
        QList<QPushButton *> knoppen;
        if (b.soort == BewaarVraag || b.soort == HerstelVraag || b.soort == KeuzeVraag) {
            // Buttons with texts of their own: the first accepts, a last beyond the closing one rejects.
            for (int i = 0; i < b.knoppen.size(); ++i) {
                const QMessageBox::ButtonRole rol = i == 0 ? QMessageBox::AcceptRole
                                                   : i == b.sluiten ? QMessageBox::RejectRole
                                                                    : QMessageBox::DestructiveRole;
                QPushButton *k = box.addButton(b.knoppen[i], rol);
                k->setObjectName(knopNaam(b.knoppen[i]));
                knoppen << k;
            }
        } else {
            // OK, and Cancel for a question: Qt's own buttons, in the language of the desktop.
            knoppen << box.addButton(QMessageBox::Ok);
            if (b.knoppen.size() > 1)
                knoppen << box.addButton(QMessageBox::Cancel);
        }
        box.setDefaultButton(knoppen.value(b.standaard));
        box.setEscapeButton(knoppen.value(b.sluiten));
        centreer(box);
        box.exec();
        const int gekozen = knoppen.indexOf(qobject_cast<QPushButton *>(box.clickedButton()));
        return gekozen >= 0 ? gekozen : b.sluiten;
    }

    std::optional<QString> bestand(QWidget *ouder, FileDialog &d, const QString &startMap) override
    {
        QFileDialog dlg(ouder, d.title);
        dlg.setOption(QFileDialog::DontUseNativeDialog, d.eigenDialoog);
        const bool opslaan = d.soort() == FileDialog::Opslaan;
        dlg.setAcceptMode(opslaan ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dlg.setFileMode(opslaan || !d.mustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (opslaan)
            dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
        dlg.setDirectory(startMap);
        const QStringList filters = naamFilters(d.filter);
        if (!filters.isEmpty()) {
            dlg.setNameFilters(filters);
            if (d.filterIndex >= 1 && d.filterIndex <= filters.size())
                dlg.selectNameFilter(filters[d.filterIndex - 1]);
        }
        if (!d.defaultExt.isEmpty())
            dlg.setDefaultSuffix(d.defaultExt);
        if (!d.fileName.isEmpty())
            dlg.selectFile(QFileInfo(d.fileName).fileName());
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return std::nullopt;
        const int idx = filters.indexOf(dlg.selectedNameFilter());
        if (idx >= 0)
            d.filterIndex = idx + 1;
        return dlg.selectedFiles().constFirst();
    }

    std::optional<QString> invoer(QWidget *ouder, const QString &titel, const QString &prompt,
                                  const QString &standaard) override
    {
        QDialog dlg(ouder);
        dlg.setWindowTitle(titel);
        auto *laag = new QVBoxLayout(&dlg);
        auto *label = new QLabel(prompt, &dlg);
        auto *edit = new QLineEdit(standaard, &dlg);
        tekstInvoer(edit);
        label->setBuddy(edit);
        if (prompt.isEmpty()) {
            label->hide();
            edit->setAccessibleName(titel);
        }
        auto *knoppen = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
        laag->addWidget(label);
        laag->addWidget(edit);
        laag->addWidget(knoppen);
        QObject::connect(knoppen, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
        QObject::connect(knoppen, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
        dlg.resize(360, dlg.sizeHint().height());
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        return edit->text();
    }

    int toonModaal(QDialog &dialoog) override { return dialoog.exec(); }
};

Dialoogloper *s_loper = nullptr;

} // namespace

Dialoogloper &echteDialoogloper()
{
    static EchteLoper echt;
    return echt;
}

Dialoogloper &dialoogloper()
{
    return s_loper ? *s_loper : echteDialoogloper();
}

void installeerDialoogloper(Dialoogloper *loper)
{
    s_loper = loper;
}

} // namespace kw
