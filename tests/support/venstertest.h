#pragma once
// Driving the quiz and results windows in a test: the nine windows built on the test's records
// (kwtest::staat()), a fresh quiz state, and the controls found by name and used as a user would.
#include "launcher.h"
#include "mediaplayer.h"
#include "messagebox.h"
#include "testsupport.h"
#include "tfkwistelen.h"
#include "tfkwistinstel.h"
#include "tfmain.h"
#include "vensters.h"

#include <QAction>

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWidget>
#include <utility>

namespace kwtest {

inline void beginVensters()
{
    begin();
    instellingen() = kw::TAfvraagInstellingen{};
    beurt() = kw::TBeurt{};
    kw::MediaPlayer::setTestApparaat(nullptr);
    kw::setTestStarter(nullptr);
    kw::maakVensters(staat());
}

inline void eindVensters()
{
    kw::ruimVenstersOp();
    kw::MediaPlayer::setTestApparaat(nullptr);
    kw::setTestStarter(nullptr);
}


inline void klik(QWidget *venster, const char *naam)
{
    auto *b = kind<QPushButton>(venster, naam);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Types into an edit box, replacing what it held.
inline void typ(QWidget *venster, const char *naam, const QString &t)
{
    auto *e = kind<QLineEdit>(venster, naam);
    e->setFocus();
    e->clear();
    e->home(false);
    QTest::keyClicks(e, t);
}

// The radio button with this caption in the named group.
inline QRadioButton *radio(QWidget *venster, const char *groep, const QString &caption)
{
    for (QRadioButton *r : kind<QGroupBox>(venster, groep)->findChildren<QRadioButton *>())
        if (r->text() == caption)
            return r;
    qFatal("no radio button %s in %s", qPrintable(caption), groep);
    return nullptr;
}

inline void kiesRadio(QWidget *venster, const char *groep, const QString &caption)
{
    QRadioButton *r = radio(venster, groep, caption);
    QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2));
}

// Picks the category at this list position with the keyboard, as a user does.
inline void kiesCategorie(QWidget *venster, int positie)
{
    auto *box = kind<QComboBox>(venster, "CatCBox");
    box->setFocus();
    if (box->currentIndex() < 0)
        QTest::keyClick(box, Qt::Key_Down);  // to the first entry
    while (box->currentIndex() < positie)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > positie)
        QTest::keyClick(box, Qt::Key_Up);
}

inline QStringList boxen() { return kwtest::Wachtrij::teksten(); }

// What a user picks in "Kwisteling instellen" besides the category: the number of questions typed
// (left as the dialog proposes it, all of the category's, when empty) and the radio buttons clicked,
// each by its group and caption. What is not picked stays as the dialog shows it.
struct Kwiskeuze {
    QString hoeveel;
    QList<std::pair<const char *, QString>> radio;
};

// Starts a quiz as a user does: the main window comes to the front, "Kwisteling instellen" from its
// menu, the category picked in the list by its name, the choices made, "Beginnen". Returns the quiz
// window. A menu entry that cannot be used, a dialog that does not open or a category that is not in
// its list fails the test.
inline kw::TFKwistelen *startKwis(const QString &categorie, const Kwiskeuze &keuze = {})
{
    kw::FMain->FormActivate();
    QAction *instellen = kw::FMain->Kwistelinginstellen1;
    kw::TFKwistInstel *dlg = kw::FKwistInstel.bouw();
    if (!instellen->isEnabled()) {
        QTest::qFail("\"Kwisteling instellen\" is not enabled", __FILE__, __LINE__);
        return kw::FKwistelen.bouw();
    }
    instellen->trigger();
    if (!dlg->isVisible()) {
        QTest::qFail("the quiz settings did not open", __FILE__, __LINE__);
        return kw::FKwistelen.bouw();
    }
    const int positie = dlg->CatCBox->findText(categorie, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (positie < 0) {
        QTest::qFail(qPrintable(QStringLiteral("no category %1 in the list").arg(categorie)), __FILE__, __LINE__);
        return kw::FKwistelen.bouw();
    }
    kiesCategorie(dlg, positie);
    if (!keuze.hoeveel.isEmpty())
        typ(dlg, "HoeveelEdit", keuze.hoeveel);
    for (const auto &[groep, caption] : keuze.radio)
        kiesRadio(dlg, groep, caption);
    klik(dlg, "BeginBtn");
    verwerk();
    return kw::FKwistelen.bouw();
}

} // namespace kwtest
