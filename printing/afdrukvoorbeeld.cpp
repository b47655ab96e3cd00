#include "afdrukvoorbeeld.h"

#include "bladen.h"
#include "errorhandler.h"
#include "filedialog.h"
#include "dialoogloper.h"
#include "messagebox.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <memory>
#include <optional>

namespace kw {

namespace {

// What was chosen in an earlier preview of the run.
struct Printerkeuze {
    QString naam;
    std::optional<QPageLayout> opmaak;
};
Printerkeuze s_keuze;

FileDialog &pdfDialoog()
{
    static FileDialog dialoog(FileDialog::Opslaan);
    return dialoog;
}

std::unique_ptr<QPrinter> maakPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!s_keuze.naam.isEmpty())
        printer->setPrinterName(s_keuze.naam);
    if (s_keuze.opmaak) {
        printer->setPageLayout(*s_keuze.opmaak);
    } else {
        // The printer's own paper, A4 when there is no printer; margins of 15 mm where the printer
        // allows them.
        const QPageLayout standaard = standaardOpmaak();
        if (printer->printerName().isEmpty())
            printer->setPageSize(standaard.pageSize());
        printer->setPageMargins(standaard.margins(), standaard.units());
    }
    return printer;
}

// The printer lives as long as the preview that paints on it: as a base class that is built before
// the preview and destroyed after it.
struct EigenPrinter {
    std::unique_ptr<QPrinter> m_printer = maakPrinter();
};

class Voorbeeld : private EigenPrinter, public QPrintPreviewDialog {
public:
    Voorbeeld(QWidget *ouder, const Afdruk &afdruk)
        : QPrintPreviewDialog(m_printer.get(), ouder), m_afdruk(afdruk)
    {
        setObjectName(QStringLiteral("FAfdrukvoorbeeld"));
        setWindowTitle(QStringLiteral("Afdrukvoorbeeld"));
        m_printer->setDocName(m_afdruk.titel + QStringLiteral(" - ") + soortNaam(m_afdruk.soort));

        PdfBtn = knop("PdfBtn", QStringLiteral("Opslaan als &PDF"));
        AfdrukBtn = knop("AfdrukBtn", QStringLiteral("&Afdrukken"));
        SluitBtn = knop("SluitBtn", QStringLiteral("&Sluiten"));
        AfdrukBtn->setDefault(true);
        auto *knoppen = new QHBoxLayout;
        knoppen->setContentsMargins(8, 4, 8, 8);
        knoppen->addStretch();
        knoppen->addWidget(PdfBtn);
        knoppen->addWidget(AfdrukBtn);
        knoppen->addWidget(SluitBtn);
        if (auto *laag = qobject_cast<QBoxLayout *>(layout()))
            laag->addLayout(knoppen);

        connect(this, &QPrintPreviewDialog::paintRequested, this,
                [this](QPrinter *p) { bewaakt([&] { drukAf(m_afdruk, *p); }); });
        verbind(PdfBtn, &QPushButton::clicked, this, [this] { PdfBtnClick(); });
        verbind(AfdrukBtn, &QPushButton::clicked, this, [this] { AfdrukBtnClick(); });
        connect(SluitBtn, &QPushButton::clicked, this, &QDialog::reject);

        // About as high as the screen allows, as wide as a page in it.
        if (const QScreen *scherm = ouder ? ouder->screen() : screen()) {
            const QRect ruimte = scherm->availableGeometry();
            const int hoogte = ruimte.height() * 9 / 10;
            resize(std::min(ruimte.width() * 9 / 10, std::max(hoogte * 4 / 5, 640)), hoogte);
        }
    }

    ~Voorbeeld() override
    {
        QPrinter &p = *m_printer;
        if (p.outputFormat() == QPrinter::NativeFormat)
            s_keuze.naam = p.printerName();
        s_keuze.opmaak = p.pageLayout();
    }

    QPushButton *PdfBtn, *AfdrukBtn, *SluitBtn;

private:
    QPushButton *knop(const char *naam, const QString &tekst)
    {
        auto *b = new QPushButton(tekst, this);
        b->setObjectName(QLatin1String(naam));
        b->setAutoDefault(false);
        return b;
    }

    void PdfBtnClick()
    {
        FileDialog &dlg = pdfDialoog();
        dlg.defaultExt = QStringLiteral("pdf");
        dlg.filter = QStringLiteral("PDF-bestanden *.pdf|*.pdf|Alle bestanden *.*|*.*");
        dlg.filterIndex = 1;
        dlg.fileName = pdfNaam(m_afdruk);
        if (!dlg.execute(this))
            return;
        if (QFileInfo::exists(dlg.fileName) && !MessageBox::vraag(QStringLiteral("File bestaat al. Overschrijven?")))
            return;
        // The PDF has the pages of the preview: the page size and margins of the printer.
        bewaarPdf(dlg.fileName, m_afdruk, m_printer->pageLayout());
    }

    void AfdrukBtnClick()
    {
        QPrintDialog dlg(m_printer.get(), this);
        if (dialoogloper().toonModaal(dlg) != QDialog::Accepted)
            return;
        if (auto *voorbeeld = findChild<QPrintPreviewWidget *>())
            voorbeeld->print();
        accept();
    }

    Afdruk m_afdruk;
};

} // namespace

void toonAfdrukvoorbeeld(QWidget *ouder, const Afdruk &afdruk)
{
    auto *v = new Voorbeeld(ouder, afdruk);
    v->setAttribute(Qt::WA_DeleteOnClose);
    dialoogloper().toonModaal(*v);
}

void Afdrukvoorbeeld::reset()
{
    s_keuze = {};
}

} // namespace kw
