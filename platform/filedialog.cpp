#include "filedialog.h"

#include "dialoogloper.h"

#include <QDir>
#include <QFileInfo>

namespace kw {

bool FileDialog::execute(QWidget *parent)
{
    QString startMap = initialDir;
    if (startMap.isEmpty())
        startMap = m_laatsteMap.isEmpty() ? QDir::currentPath() : m_laatsteMap;
    const std::optional<QString> antwoord = dialoogloper().bestand(parent, *this, startMap);
    if (!antwoord)
        return false;
    const QString gekozen = QFileInfo(*antwoord).absoluteFilePath();
    fileName = gekozen;
    m_laatsteMap = QFileInfo(gekozen).absolutePath();
    QDir::setCurrent(m_laatsteMap);
    return true;
}

QString InputBox::vraag(QWidget *parent, const QString &titel, const QString &prompt, const QString &standaard)
{
    return dialoogloper().invoer(parent, titel, prompt, standaard).value_or(standaard);
}

} // namespace kw
