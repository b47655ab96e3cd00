#pragma once
// Window "Kwisteling maken": the user makes categories, chooses the working folder for sound clips and
// adds questions one at a time, each a written word or a sound clip, with its expected answer. Every
// question goes straight into the bank; the window only appends.
#include "clipopname.h"
#include "filedialog.h"

#include "vensterplek.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <string>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace kw {

class MediaPlayer;
class TFInspreken;
struct TVragenbank;

class TFMaken : public QWidget {
    Q_OBJECT
public:
    // The editor adds its questions and categories to `bank`.
    explicit TFMaken(TVragenbank &bank, QWidget *parent = nullptr);
    ~TFMaken() override;

    QLineEdit *VraagEdit;
    QToolButton *PlaySpd, *StopSpd, *RecSpd;
    QPushButton *OpnLadenBtn;
    QPushButton *InsprekenBtn;  // a clip spoken by the speech synthesiser
    QLabel *OpnameTijd;  // running time while recording
    QLineEdit *AntwEdit;
    QComboBox *CatCBox;
    QLineEdit *NummerEdit;
    QPushButton *NwCatBtn;
    QLineEdit *MapEdit;
    QPushButton *MapBtn;
    QGroupBox *SoortRadioBtn;
    QRadioButton *GeschrevenRadio, *GeluidRadio;
    QPushButton *VlgBtn, *StpBtn;

    MediaPlayer *MPlayer;
    FileDialog OpenDialog{FileDialog::Openen};
    FileDialog WavOpen{FileDialog::Openen};

    // The editor's state, kept while the window lives (the whole run of the program).
    // The category selected in the editor (0: none yet); recorded clips are named after it.
    int32_t MaakCat = 0;
    // The clip of the sound question being made (see ClipOpname::HuidigeOpname); a written question never
    // gets a clip.
    std::string &HuidigeOpname() { return m_clip.HuidigeOpname; }
    const std::string &HuidigeOpname() const { return m_clip.HuidigeOpname; }

    // Item chosen in "Soort Vraag": 0 "Geschreven woord", 1 "Geluid".
    int soort() const;

    void FormShow();
    void CatCBoxOpPeil();
    void CatCBoxChange(int positie);
    void NwCatBtnClick();
    void VlgBtnClick();
    void SoortRadioBtnClick();
    void MapBtnClick();
    void StpBtnClick();

    void RecSpdClick();
    void StopSpdClick();
    void PlaySpdClick();
    void OpnLadenBtnClick();
    // "Inspreken": the dialog (opened without waiting for it), then on OK the clip, as Record makes one.
    void InsprekenBtnClick();
    void InsprekenOK();
    // The dialog "Inspreken", built when first needed.
    TFInspreken *inspreekVenster();

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void soortInstellen(bool ookOpnLaden);
    // Record and "Inspreken": a category is chosen (the one the list shows is still the bank's) and the
    // folder is set; otherwise the message that says which is missing, and false.
    bool klaarVoorNieuweClip();
    // The drop-down's selection still names the same category of the bank (it may have been replaced
    // by a load from the main window while the window was open).
    bool selectieKlopt() const;
    // Whether the list shows a category of the bank (with `metMaakCat`: the one questions are being made
    // for); if not, the user is told `melding`, and a list left behind by a replaced bank is filled again.
    bool categorieGekozen(const QString &melding, bool metMaakCat = false);
    // Ends a recording that is still running, so that its file holds what was recorded.
    void opnameBeeindigen();
    void toonOpnameTijd(qint64 ms);
    // Shows what the clip handling reports: Play, Stop and the running time, then its message.
    void toon(const ClipOpname::Stand &stand);

    TVragenbank &m_bank;
    // The current clip, the last take and the rules for a new clip.
    ClipOpname m_clip;
    // What was last typed in the question field: proposed as the text to speak.
    QString m_laatstGetypt;
    TFInspreken *m_inspreken = nullptr;
};

// Built when first needed (see vensterplek.h).
extern VensterPlek<TFMaken> FMaken;

} // namespace kw
