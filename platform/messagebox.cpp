#include "messagebox.h"

#include "codec.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <deque>

namespace kw {

namespace {

bool s_testModus = false;
std::deque<MessageBox::Antwoord> s_antwoorden;
// What was shown is kept for the tests only; the running program keeps nothing but a count.
QList<MessageBox::Getoond> s_getoond;
quint64 s_aantal = 0;

void centreer(QMessageBox &box)
{
    box.adjustSize();
    if (QScreen *scherm = QGuiApplication::primaryScreen()) {
        const QRect r = scherm->availableGeometry();
        box.move(r.center() - QPoint(box.width() / 2, box.height() / 2));
    }
}

} // namespace

MessageBox::Antwoord MessageBox::toon(Soort soort, const QString &tekst)
{
    const QString titel = soort == Waarschuwing ? QStringLiteral("Waarschuwing") : programmaTitel;
    ++s_aantal;
    if (s_testModus) {
        s_getoond.append({soort, titel, tekst});
        if (soort != Vraag)
            return OK;
        if (s_antwoorden.empty())
            return Cancel;
        const Antwoord a = s_antwoorden.front();
        s_antwoorden.pop_front();
        return a;
    }

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(titel);
    box.setText(tekst);
    box.setTextFormat(Qt::PlainText);
    switch (soort) {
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
    QPushButton *ok = box.addButton(QMessageBox::Ok);
    QPushButton *annuleer = nullptr;
    if (soort == Vraag) {
        annuleer = box.addButton(QMessageBox::Cancel);
        box.setEscapeButton(annuleer);
    } else {
        box.setEscapeButton(ok);
    }
    box.setDefaultButton(ok);
    centreer(box);
    box.exec();
    return box.clickedButton() == ok ? OK : Cancel;
}

void MessageBox::bericht(const std::string &tekst) { toon(Eigen, naarQt(tekst)); }
void MessageBox::bericht(const QString &tekst) { toon(Eigen, tekst); }
bool MessageBox::vraag(const std::string &tekst) { return toon(Vraag, naarQt(tekst)) == OK; }
bool MessageBox::vraag(const QString &tekst) { return toon(Vraag, tekst) == OK; }
void MessageBox::waarschuwing(const QString &tekst) { toon(Waarschuwing, tekst); }
void MessageBox::fout(const QString &tekst) { toon(Foutmelding, tekst); }

void MessageBox::setTestModus(bool aan)
{
    s_testModus = aan;
    s_antwoorden.clear();
    s_getoond.clear();
}

bool MessageBox::testModus() { return s_testModus; }
void MessageBox::setNextAnswer(Antwoord antwoord) { s_antwoorden.push_back(antwoord); }
QList<MessageBox::Getoond> MessageBox::getoond() { return s_getoond; }
quint64 MessageBox::aantalGetoond() { return s_aantal; }

QStringList MessageBox::teksten()
{
    QStringList l;
    for (const auto &g : s_getoond)
        l << g.tekst;
    return l;
}

void MessageBox::wisGetoond() { s_getoond.clear(); }

} // namespace kw
