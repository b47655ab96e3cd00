#include "tfinspreken.h"

#include "codec.h"
#include "errorhandler.h"
#include "mediaplayer.h"
#include "messagebox.h"
#include "speelgeluid.h"
#include "vormgeving.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kw {

namespace {

// The text to speak is never stored in the lesson: it takes every script, and only control characters
// (a pasted line end) are dropped as they come in.
class SpreekTekstValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override
    {
        const QString voor = input.left(pos);
        input = zonderBesturingstekens(input);
        pos = int(zonderBesturingstekens(voor).size());
        return Acceptable;
    }
};

QPushButton *knop(QWidget *ouder, const char *naam, const QString &tekst)
{
    return metNaam<QPushButton>(ouder, naam, tekst);
}

} // namespace

TFInspreken::TFInspreken(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FInspreken"));
    setWindowTitle(QStringLiteral("Inspreken"));

    TekstEdit = metNaam<QLineEdit>(this, "TekstEdit");
    TekstEdit->setMinimumWidth(fontMetrics().averageCharWidth() * 36);
    TekstEdit->setValidator(new SpreekTekstValidator(TekstEdit));
    const StemVelden stem = maakStemVelden(this);
    StemCBox = stem.stem;
    SnelheidEdit = stem.snelheid;

    auto *velden = new QFormLayout;
    velden->addRow(labelVoor(this, "TekstLabel", QStringLiteral("&Tekst"), TekstEdit), TekstEdit);
    stemRijen(velden, stem);

    BeluisterBtn = knop(this, "BeluisterBtn", QStringLiteral("&Beluisteren"));
    OKBtn = knop(this, "OKBtn", QStringLiteral("OK"));
    OKBtn->setDefault(true);
    AnnulerenBtn = knop(this, "AnnulerenBtn", QStringLiteral("Annuleren"));
    auto *knoppen = new QHBoxLayout;
    knoppen->addWidget(BeluisterBtn);
    knoppen->addStretch(1);
    knoppen->addWidget(OKBtn);
    knoppen->addWidget(AnnulerenBtn);

    auto *opbouw = new QVBoxLayout(this);
    opbouw->addLayout(velden);
    opbouw->addSpacing(6);
    opbouw->addLayout(knoppen);

    MPlayer = new MediaPlayer(this);
    MPlayer->setObjectName(QStringLiteral("MPlayer"));
    MPlayer->StopKnop = BeluisterBtn;

    connect(BeluisterBtn, &QPushButton::clicked, this, [this] { bewaakt([this] { BeluisterBtnClick(); }); });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(AnnulerenBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(TekstEdit, &QLineEdit::textChanged, this, [this] { knoppenBijwerken(); });
}

TFInspreken::~TFInspreken() = default;

StemVelden maakStemVelden(QWidget *ouder)
{
    StemVelden v{metNaam<QComboBox>(ouder, "StemCBox"), nullptr};
    v.stem->setMaxVisibleItems(15);
    v.snelheid = metNaam<QSpinBox>(ouder, "SnelheidEdit");
    v.snelheid->setRange(spraakSnelheidMin, spraakSnelheidMax);
    v.snelheid->setSingleStep(10);
    v.snelheid->setValue(spraakSnelheidStandaard);
    v.snelheid->setSuffix(QStringLiteral(" woorden per minuut"));
    return v;
}

void stemRijen(QFormLayout *velden, const StemVelden &v)
{
    QWidget *ouder = v.stem->parentWidget();
    velden->addRow(labelVoor(ouder, "StemLabel", QStringLiteral("&Stem"), v.stem), v.stem);
    velden->addRow(labelVoor(ouder, "SnelheidLabel", QStringLiteral("S&nelheid"), v.snelheid), v.snelheid);
}

void vulStemKeuze(QComboBox *keuze, const QList<Stem> &stemmen, const QString &stemId)
{
    keuze->clear();
    for (const Stem &s : stemmen)
        keuze->addItem(s.naam, s.id);
    int plek = keuze->findData(stemId);
    if (plek < 0)
        plek = keuze->findData(QStringLiteral("gmw/nl"));
    keuze->setCurrentIndex(std::max(plek, 0));
}

void TFInspreken::vulIn(const QString &tekst, const QList<Stem> &stemmen, const QString &stemId, int snelheid)
{
    TekstEdit->setText(tekst);
    TekstEdit->selectAll();
    vulStemKeuze(StemCBox, stemmen, stemId);
    SnelheidEdit->setValue(snelheid);
    TekstEdit->setFocus();
    knoppenBijwerken();
}

QString TFInspreken::tekst() const { return TekstEdit->text().trimmed(); }
QString TFInspreken::stemId() const { return StemCBox->currentData().toString(); }
int TFInspreken::snelheid() const { return SnelheidEdit->value(); }

void TFInspreken::knoppenBijwerken()
{
    const bool iets = !tekst().isEmpty();
    BeluisterBtn->setEnabled(iets);
    OKBtn->setEnabled(iets);
}

void TFInspreken::BeluisterBtnClick()
{
    QString fout;
    const QByteArray wave = spreek(tekst(), stemId(), snelheid(), &fout);
    if (wave.isEmpty()) {
        MessageBox::bericht(fout);
        return;
    }
    if (!m_proefMap)
        m_proefMap = std::make_unique<QTemporaryDir>();
    const QString pad = QDir(m_proefMap->path()).filePath(QStringLiteral("beluisteren.wav"));
    if (!m_proefMap->isValid() || !schrijfClip(pad, wave, &fout)) {
        MessageBox::bericht(fout);
        return;
    }
    SpeelGeluid(*MPlayer, vanQt(pad));
}

} // namespace kw
