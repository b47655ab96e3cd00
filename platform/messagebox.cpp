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
std::deque<MessageBox::Keuze> s_keuzes;
std::deque<MessageBox::HerstelKeuze> s_herstelKeuzes;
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

template <class T>
T volgende(std::deque<T> &rij, T anders)
{
    if (rij.empty())
        return anders;
    const T t = rij.front();
    rij.pop_front();
    return t;
}

} // namespace

MessageBox::Antwoord MessageBox::toon(Soort soort, const QString &tekst)
{
    const QString titel = soort == Waarschuwing ? QStringLiteral("Waarschuwing") : programmaTitel;
    ++s_aantal;
    if (s_testModus) {
        s_getoond.append({soort, titel, tekst});
        return soort == Vraag ? volgende(s_antwoorden, Cancel) : OK;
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
MessageBox::Keuze MessageBox::bewaarVraag(const QString &tekst)
{
    ++s_aantal;
    if (s_testModus) {
        s_getoond.append({BewaarVraag, programmaTitel, tekst});
        return volgende(s_keuzes, Annuleren);
    }

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(programmaTitel);
    box.setText(tekst);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(QMessageBox::NoIcon);
    QPushButton *bewaren = box.addButton(QStringLiteral("&Bewaren"), QMessageBox::AcceptRole);
    bewaren->setObjectName(QStringLiteral("BewarenBtn"));
    QPushButton *niet = box.addButton(QStringLiteral("&Niet bewaren"), QMessageBox::DestructiveRole);
    niet->setObjectName(QStringLiteral("NietBewarenBtn"));
    QPushButton *annuleren = box.addButton(QStringLiteral("&Annuleren"), QMessageBox::RejectRole);
    annuleren->setObjectName(QStringLiteral("AnnulerenBtn"));
    box.setDefaultButton(bewaren);
    box.setEscapeButton(annuleren);
    centreer(box);
    box.exec();
    if (box.clickedButton() == bewaren)
        return Bewaren;
    return box.clickedButton() == niet ? NietBewaren : Annuleren;
}

MessageBox::HerstelKeuze MessageBox::herstelVraag(const QString &tekst)
{
    ++s_aantal;
    if (s_testModus) {
        s_getoond.append({HerstelVraag, programmaTitel, tekst});
        return volgende(s_herstelKeuzes, Terugzetten);
    }

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(programmaTitel);
    box.setText(tekst);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(QMessageBox::NoIcon);
    QPushButton *terug = box.addButton(QStringLiteral("&Terugzetten"), QMessageBox::AcceptRole);
    terug->setObjectName(QStringLiteral("TerugzettenBtn"));
    QPushButton *weg = box.addButton(QStringLiteral("&Weggooien"), QMessageBox::DestructiveRole);
    weg->setObjectName(QStringLiteral("WeggooienBtn"));
    box.setDefaultButton(terug);
    box.setEscapeButton(terug);
    centreer(box);
    box.exec();
    return box.clickedButton() == weg ? Weggooien : Terugzetten;
}

void MessageBox::waarschuwing(const QString &tekst) { toon(Waarschuwing, tekst); }
void MessageBox::fout(const QString &tekst) { toon(Foutmelding, tekst); }

void MessageBox::setTestModus(bool aan)
{
    s_testModus = aan;
    s_antwoorden.clear();
    s_keuzes.clear();
    s_herstelKeuzes.clear();
    s_getoond.clear();
}

bool MessageBox::testModus() { return s_testModus; }
void MessageBox::setNextAnswer(Antwoord antwoord) { s_antwoorden.push_back(antwoord); }
void MessageBox::setNextKeuze(Keuze keuze) { s_keuzes.push_back(keuze); }
void MessageBox::setNextHerstel(HerstelKeuze keuze) { s_herstelKeuzes.push_back(keuze); }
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
