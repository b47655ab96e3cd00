#pragma once
// The quiz window "Kwistelen": asks the questions of one quiz one by one, judges each answer, keeps
// the quiz counters and mistakes, and says when the quiz opened and when it ended; the program shows
// the results then (app/vensters.cpp).
#include "mediaplayer.h"

#include "vensterplek.h"

#include <QWidget>
#include <random>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kw {

struct TAfvraagInstellingen;
struct TBeurt;
struct TVragenbank;

class TFKwistelen : public QWidget {
    Q_OBJECT
public:
    // The window reads and changes `bank`; it asks as `instellingen` says and keeps the counters and
    // mistakes of the quiz in `beurt`.
    TFKwistelen(TVragenbank &bank, const TAfvraagInstellingen &instellingen, TBeurt &beurt,
                QWidget *parent = nullptr);

    QLabel *Label1, *Label2, *Label3, *Label4;
    QLineEdit *VraagEdit, *AntwEdit, *CatTxtEdit, *NumEdit;
    QPushButton *StrtWvBtn, *OKBtn, *StopBtn;
    MediaPlayer MPlayer;

    // Opening: fresh counters, the category's asked flags cleared and the selection built.
    void FormShow();
    // Puts the current question on screen (again): when the window has just been shown and whenever
    // one of its own boxes or the feedback window has gone away.
    void FormPaint();
    void OKBtnClick();
    void StrtWvBtnClick();
    void StopBtnClick();

    // The next question in order / at random, put on screen.
    void Kwistelen();
    void DoorElkaar();

    // Starts a quiz with the settings just stored: opens the window, or, when it is open already,
    // starts the quiz in it afresh.
    void begin();

    // Asks for FormPaint once the current handler has finished (several requests make one).
    void herteken();

signals:
    // The quiz (the Beurt) opened, or ended or was stopped: windows that show the last quiz read it again.
    void beurtGewijzigd();
    // The last question was answered: time for the results. Follows beurtGewijzigd, before the window
    // closes.
    void beeindigd();

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    // Whether the next question is the next of the selection: "In volgorde", and what is due, whose
    // list was put in its order when the quiz opened.
    bool inVolgorde() const;
    void toonOpgave();
    // The category, question and number of the question on screen, from the bank.
    void toonTeksten();
    void bericht(const QString &tekst);
    // The question on screen: category, question and position in the quiz.
    struct Getoond {
        int32_t c = 0, q = 0, volgnummer = 0;
        bool operator==(const Getoond &) const = default;
    };
    Getoond m_getoond;
    bool m_opent = false;
    bool m_hertekenGepland = false;
    std::mt19937 m_toeval;

private:
    TVragenbank &m_bank;
    const TAfvraagInstellingen &m_instellingen;
    TBeurt &m_beurt;
};

// Built when first needed (see vensterplek.h).
extern VensterPlek<TFKwistelen> FKwistelen;

} // namespace kw
