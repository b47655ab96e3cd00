#include "testsupport.h"

#include "datum.h"
#include "filedialog.h"
#include "messagebox.h"
#include "vragenbank.h"

#include <QFile>
#include <QLocale>

namespace kwtest {

void begin()
{
    kw::MessageBox::setTestModus(true);
    kw::FileDialog::reset();
    kw::InputBox::reset();
    kw::Vragenbank = kw::TVragenbank{};
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    kw::leesDatumPatroon();
}

QString schrijfBestand(const QTemporaryDir &map, const QString &naam, const std::string &bytes)
{
    const QString pad = map.filePath(naam);
    QFile f(pad);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return pad;
}

std::string leesBestand(const QString &pad)
{
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

std::string les(std::initializer_list<std::string> regels)
{
    std::string s;
    for (const auto &r : regels)
        s += r + "\r\n";
    return s;
}

} // namespace kwtest
