#pragma once
// Dialog "Inspreken": a text, a voice and a speed for a clip spoken by the speech synthesiser.
// "Beluisteren" speaks the text without keeping it; OK accepts the choice, and the editor makes the clip.
#include "spraak.h"

#include <QDialog>
#include <QList>
#include <QTemporaryDir>

#include <memory>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace kw {

class MediaPlayer;

// Fills a voice drop-down with the voices, choosing `stemId`, or Dutch when it is not there.
// The voice and speed controls of the speaking dialogs ("StemCBox", "SnelheidEdit"), made in this order
// on `ouder`, and their rows "Stem" and "Snelheid" with their labels in a form.
struct StemVelden {
    QComboBox *stem;
    QSpinBox *snelheid;
};
StemVelden maakStemVelden(QWidget *ouder);
void stemRijen(QFormLayout *velden, const StemVelden &v);

void vulStemKeuze(QComboBox *keuze, const QList<Stem> &stemmen, const QString &stemId);

class TFInspreken : public QDialog {
    Q_OBJECT
public:
    explicit TFInspreken(QWidget *parent = nullptr);
    ~TFInspreken() override;

    QLineEdit *TekstEdit;
    QComboBox *StemCBox;
    QSpinBox *SnelheidEdit;
    QPushButton *BeluisterBtn, *OKBtn, *AnnulerenBtn;
    MediaPlayer *MPlayer;

    // Fills the dialog: the text proposed, the voices and the voice (by id) and speed chosen before.
    void vulIn(const QString &tekst, const QList<Stem> &stemmen, const QString &stemId, int snelheid);

    QString tekst() const;
    QString stemId() const;
    int snelheid() const;

    void BeluisterBtnClick();

private:
    void knoppenBijwerken();
    std::unique_ptr<QTemporaryDir> m_proefMap;
};

} // namespace kw
