#include "filedialog.h"

#include "codec.h"
#include "messagebox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <deque>

namespace kw {

namespace {

std::deque<std::optional<QString>> s_bestanden;
QList<FileDialog::Getoond> s_getoondDialogen;
std::deque<std::optional<QString>> s_teksten;
QList<InputBox::Getoond> s_getoondInvoer;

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

QString metExtensie(const QString &pad, const QString &ext)
{
    if (ext.isEmpty() || pad.isEmpty() || !QFileInfo(pad).suffix().isEmpty())
        return pad;
    return pad + QLatin1Char('.') + ext;
}

} // namespace

bool FileDialog::execute(QWidget *parent)
{
    QString startMap = initialDir;
    if (startMap.isEmpty())
        startMap = m_laatsteMap.isEmpty() ? QDir::currentPath() : m_laatsteMap;
    QString gekozen;
    if (MessageBox::testModus()) {
        s_getoondDialogen.append({m_soort, title, filter, defaultExt, fileName, startMap, filterIndex, eigenDialoog});
        if (s_bestanden.empty() || !s_bestanden.front()) {
            if (!s_bestanden.empty())
                s_bestanden.pop_front();
            return false;
        }
        gekozen = *s_bestanden.front();
        s_bestanden.pop_front();
        gekozen = metExtensie(gekozen, defaultExt);
        gekozen = QFileInfo(gekozen).absoluteFilePath();
    } else {
        QFileDialog dlg(parent, title);
        dlg.setOption(QFileDialog::DontUseNativeDialog, eigenDialoog);
        dlg.setAcceptMode(m_soort == Opslaan ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dlg.setFileMode(m_soort == Opslaan || !mustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (m_soort == Opslaan)
            dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
        dlg.setDirectory(startMap);
        const QStringList filters = naamFilters(filter);
        if (!filters.isEmpty()) {
            dlg.setNameFilters(filters);
            if (filterIndex >= 1 && filterIndex <= filters.size())
                dlg.selectNameFilter(filters[filterIndex - 1]);
        }
        if (!defaultExt.isEmpty())
            dlg.setDefaultSuffix(defaultExt);
        if (!fileName.isEmpty())
            dlg.selectFile(QFileInfo(fileName).fileName());
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return false;
        gekozen = QFileInfo(dlg.selectedFiles().constFirst()).absoluteFilePath();
        const int idx = filters.indexOf(dlg.selectedNameFilter());
        if (idx >= 0)
            filterIndex = idx + 1;
    }
    fileName = gekozen;
    m_laatsteMap = QFileInfo(gekozen).absolutePath();
    QDir::setCurrent(m_laatsteMap);
    return true;
}

void FileDialog::setNextAnswer(const QString &bestand) { s_bestanden.emplace_back(bestand); }
void FileDialog::setNextCancel() { s_bestanden.emplace_back(std::nullopt); }
QList<FileDialog::Getoond> FileDialog::getoond() { return s_getoondDialogen; }

void FileDialog::reset()
{
    s_bestanden.clear();
    s_getoondDialogen.clear();
}

QString InputBox::vraag(QWidget *parent, const QString &titel, const QString &prompt, const QString &standaard)
{
    if (MessageBox::testModus()) {
        s_getoondInvoer.append({titel, prompt, standaard});
        if (s_teksten.empty())
            return standaard;
        const std::optional<QString> a = s_teksten.front();
        s_teksten.pop_front();
        return a ? *a : standaard;
    }
    QDialog dlg(parent);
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
        return standaard;
    return edit->text();
}

void InputBox::setNextAnswer(const QString &tekst) { s_teksten.emplace_back(tekst); }
void InputBox::setNextCancel() { s_teksten.emplace_back(std::nullopt); }
QList<InputBox::Getoond> InputBox::getoond() { return s_getoondInvoer; }

void InputBox::reset()
{
    s_teksten.clear();
    s_getoondInvoer.clear();
}

} // namespace kw
