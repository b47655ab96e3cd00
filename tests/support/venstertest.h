#pragma once
// Driving the quiz and results windows in a test: the nine windows built on the test's records
// (kwtest::staat()), a fresh quiz state, and the controls found by name and used as a user would.
#include "launcher.h"
#include "mediaplayer.h"
#include "messagebox.h"
#include "testsupport.h"
#include "vensters.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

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

} // namespace kwtest
