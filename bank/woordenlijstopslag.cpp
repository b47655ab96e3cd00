#include "woordenlijstopslag.h"

#include "bijladen.h"
#include "codec.h"
#include "datum.h"
#include "kvtml.h"
#include "lesbestand.h"
#include "lesopslag.h"

#include <QFile>
#include <QFileInfo>

namespace kw {

namespace {

std::string nietsToegevoegd(const QString &bestand, const std::string &tekst)
{
    return vanQt(bestand) + ": " + tekst + ". Er is niets toegevoegd";
}

} // namespace

Woordenlijst::Woordenlijst(const QString &pad)
{
    const QFileInfo info(pad);
    m_naam = info.fileName();
    const QString soort = info.suffix().toLower();
    const QString categorie = info.completeBaseName();
    try {
        const bool kvtml = soort == QLatin1String("kvtml");
        if (!kvtml && soort != QLatin1String("csv") && soort != QLatin1String("tsv") && soort != QLatin1String("txt"))
            throw EWoordenlijst("Kwistelen leest alleen woordenlijsten met de extensie .csv, .tsv, .txt of .kvtml");
        m_data = leesBestand(QFile::encodeName(pad).toStdString());
        m_in.vandaag = vandaagTekst();
        if (kvtml) {
            // Read in place: the document's bytes are not copied, and go once it is read.
            m_bank = leesKvtml(QByteArray::fromRawData(m_data.data(), static_cast<qsizetype>(m_data.size())), categorie,
                               m_in.vandaag);
            std::string().swap(m_data);
            // The first questions in the order of the lessons.
            for (int32_t c = 1; c <= m_bank.AantCat() && m_rijen.size() < voorbeeldRijen; ++c)
                for (int32_t q = 1; q <= m_bank.AantVragen(c) && m_rijen.size() < voorbeeldRijen; ++q)
                    m_rijen.push_back(voorbeeldRij(0, m_bank.opgave(c, q)->Vraag, m_bank.opgave(c, q)->Antwoord, m_bank.CatNaam(c)));
            return;
        }
        m_in.bestandsCategorie = vanQt(categorie);
        m_in.bestandsCategorieOk = isBewaarbaar(categorie);
        m_in.datum = datumPatroon();
        int maand = 0, dag = 0;
        kalenderdatum(Vandaag(), m_in.jaar, maand, dag);
        m_scheiding = raadScheiding(m_data);
        lees();
    } catch (const EWoordenlijst &e) {
        throw EWoordenlijst(nietsToegevoegd(m_naam, e.tekst()));
    }
    if (!m_fout.empty())
        throw EWoordenlijst(nietsToegevoegd(m_naam, m_fout));
}

void Woordenlijst::lees()
{
    m_bank = TVragenbank{};
    m_rijen.clear();
    m_fout.clear();
    try {
        m_bank = leesScheidingsLijst(m_data, m_scheiding, m_in, &m_rijen, voorbeeldRijen);
    } catch (const EWoordenlijst &e) {
        m_bank = TVragenbank{};
        m_rijen.clear();
        m_fout = e.tekst();
    }
}

void Woordenlijst::zetScheiding(char s)
{
    if (!heeftScheiding() || s == m_scheiding)
        return;
    m_scheiding = s;
    lees();
}

int64_t Woordenlijst::aantalVragen() const
{
    int64_t n = 0;
    for (int32_t c = 1; c <= m_bank.AantCat(); ++c)
        n += m_bank.AantVragen(c);
    return n;
}

void Woordenlijst::voegToe(TVragenbank &bank)
{
    if (!m_fout.empty() || m_bank.AantCat() == 0)
        return;
    bijladen(m_bank, bank);
    m_rijen.clear();
}

void exporteerCategorie(const QString &pad, const TVragenbank &bank, int32_t c)
{
    const std::string csv = categorieCsv(bank, c);
    veiligSchrijven(pad, [&](const std::function<void(std::string_view)> &uit) { uit(csv); });
}

} // namespace kw
