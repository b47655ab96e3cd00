// The bank against a plain model of a lesson: seeded random operations (categories and questions
// added, answers rewritten (the sound marker among them), dates and statistics written, out-of-range numbers, a save read
// back, a merge) applied to both, and after every one each category and question compared, together
// with the day numbers the selection reads of the dates.
#include "bijladen.h"
#include "dateconv.h"
#include "lesbestand.h"
#include "vragenbank.h"

#include <QtTest>
#include <random>

using namespace kw;

namespace {

struct ModelVraag {
    std::string vraag, antwoord, herkomst, laatst, wave;
    int32_t goed = 0, fout = 0;
};

struct ModelCat {
    std::string naam;
    std::vector<ModelVraag> vragen;
};

const DatumPatroon nl{DatumPatroon::DagMaandJaar, '-', true, true, true};
constexpr int jaar = 2026;

class Proef {
public:
    explicit Proef(uint32_t zaad) : m_toeval(zaad) { m_bank.Gebruiker = {"maker", algemeenWachtwoord}; }

    void stap()
    {
        switch (getal(0, 9)) {
        case 0:
            if (m_model.size() < 3 || getal(0, 5) == 0)
                nieuweCategorie();
            break;
        case 1:
        case 2: vraagErbij(); break;
        case 3: schrijfAntwoord(); break;
        case 4: zetLaatst(); break;
        case 5: schrijfDatum(); break;
        case 6: telGoed(); break;
        case 7: leesDagen(); break;
        case 8: bewaarEnLees(); break;
        case 9: bijladen(); break;
        }
        vergelijk();
    }

    QString fout;

private:
    std::mt19937 m_toeval;
    TVragenbank m_bank;
    std::vector<ModelCat> m_model;

    int32_t getal(int32_t van, int32_t tot) { return std::uniform_int_distribution<int32_t>(van, tot)(m_toeval); }
    // A category number, now and then one that names none; mostly the one of the step before, as a
    // user works on one category at a time.
    int32_t cat()
    {
        if (getal(0, 2) != 0)
            return m_vorige;
        return m_vorige = getal(-1, int32_t(m_model.size()) + 1);
    }
    int32_t m_vorige = 1;
    int32_t vraag(int32_t c)
    {
        const int32_t n = c >= 1 && c <= int32_t(m_model.size()) ? int32_t(m_model[c - 1].vragen.size()) : 0;
        return getal(-1, n + 1);
    }
    ModelVraag *model(int32_t c, int32_t q)
    {
        if (c < 1 || c > int32_t(m_model.size()))
            return nullptr;
        auto &v = m_model[c - 1].vragen;
        return q >= 1 && q <= int32_t(v.size()) ? &v[q - 1] : nullptr;
    }
    std::string tekst()
    {
        static const char *const woorden[] = {"", "hond", "kat", "Straße", "дом", "été", "x"};
        return woorden[getal(0, 6)];
    }
    std::string datum()
    {
        switch (getal(0, 3)) {
        case 0: return {};
        case 1: return "geen datum";
        default: {
            char s[16];
            std::snprintf(s, sizeof s, "%02d-%02d-%04d", getal(1, 28), getal(1, 12), getal(1990, 2030));
            return s;
        }
        }
    }

    void nieuweCategorie()
    {
        // A name that is already there now and then, so that a merge finds it.
        const std::string naam = getal(0, 2) == 0 && !m_model.empty() ? m_model[getal(0, int32_t(m_model.size()) - 1)].naam
                                                                      : "cat" + std::to_string(getal(0, 20));
        m_bank.nieuweCategorie(naam);
        m_model.push_back({naam, {}});
    }
    void vraagErbij()
    {
        const int32_t c = cat();
        Categorie *k = m_bank.categorie(c);
        if (!k)
            return;
        ModelVraag m{tekst(), getal(0, 5) == 0 ? geluidMarker : tekst(), k->Naam, datum(), getal(0, 3) == 0 ? "a.wav" : "",
                     getal(0, 3), getal(0, 3)};
        k->Vragen.push_back({m.vraag, m.antwoord, m.herkomst, m.goed, m.fout, m.laatst, m.wave, false, {}});
        m_bank.categorieGewijzigd(c);
        m_model[c - 1].vragen.push_back(m);
    }
    // An answer typed over (in the editor or the overview): now and then the sound marker, or a
    // marker replaced, which the day numbers mark.
    void schrijfAntwoord()
    {
        const int32_t c = cat(), q = vraag(c);
        const std::string a = getal(0, 2) == 0 ? geluidMarker : tekst();
        Opgave *o = m_bank.opgave(c, q);
        if (bool(o) != bool(model(c, q))) {
            fout = QStringLiteral("opgave(%1, %2) where the model has %3").arg(c).arg(q).arg(model(c, q) ? "one" : "none");
            return;
        }
        if (o) {
            o->Antwoord = a;
            model(c, q)->antwoord = a;
        }
    }
    void zetLaatst()
    {
        const int32_t c = cat(), q = vraag(c);
        const std::string d = datum();
        m_bank.zetLaatst(c, q, d);
        if (ModelVraag *m = model(c, q))
            m->laatst = d;
    }
    void schrijfDatum()
    {
        const int32_t c = cat(), q = vraag(c);
        const std::string d = datum();
        Opgave *o = m_bank.opgave(c, q);
        if (bool(o) != bool(model(c, q))) {
            fout = QStringLiteral("opgave(%1, %2) where the model has %3").arg(c).arg(q).arg(model(c, q) ? "one" : "none");
            return;
        }
        if (o) {
            o->Laatst = d;
            model(c, q)->laatst = d;
        }
    }
    void telGoed()
    {
        const int32_t c = cat(), q = vraag(c);
        if (Opgave *o = m_bank.statistiek(c, q)) {
            ++o->Goed;
            ++model(c, q)->goed;
        }
    }
    // What the selection reads of the dates, against the dates read afresh.
    void leesDagen()
    {
        const int32_t c = cat();
        if (c < 1 || c > int32_t(m_model.size()))
            return;
        const std::vector<int32_t> &dagen = m_bank.laatstDagen(c, nl, jaar);
        std::vector<int32_t> langs;
        m_bank.laatstDagenLangs(c, nl, jaar, [&](int32_t, const Opgave &, int32_t d) { langs.push_back(d); });
        const auto &vragen = m_model[c - 1].vragen;
        DatumLezer lezer(nl, jaar);
        for (size_t i = 0; i < vragen.size(); ++i) {
            const ModelVraag &m = vragen[i];
            int dag = 0;
            int32_t verwacht = TVragenbank::geenDatum;
            if (m.antwoord == geluidMarker && (m.laatst.empty() || lezer.leesDag(m.laatst, dag)))
                verwacht = TVragenbank::geluidAntwoord;
            else if (!m.laatst.empty())
                verwacht = lezer.leesDag(m.laatst, dag) ? dag : TVragenbank::onleesbareDatum;
            if (dagen.size() != vragen.size() + 1 || dagen[i + 1] != verwacht || langs[i] != verwacht) {
                fout = QStringLiteral("day number of question %1 of category %2").arg(i + 1).arg(c);
                return;
            }
        }
    }
    // A save read back into a fresh bank holds what the model holds.
    void bewaarEnLees()
    {
        const std::string bytes = lesTekst(m_bank);
        RegelLezer lezer(bytes);
        lezer.volgende();
        lezer.volgende();
        TVragenbank terug;
        leesLesInhoud(lezer, terug);
        if (!gelijk(terug))
            fout = QStringLiteral("the saved lesson read back differs");
    }
    // The lesson merged into itself: a category whose name the bank has gets the file's questions after
    // those of the last category of that name (here always one that holds the name).
    void bijladen()
    {
        size_t vragen = 0;
        for (const ModelCat &k : m_model)
            vragen += k.vragen.size();
        if (m_model.size() > 12 || vragen > 60)
            return;
        const std::string bytes = lesTekst(m_bank);
        kw::bijladen(bytes, m_bank.Gebruiker, m_bank);
        const std::vector<ModelCat> erbij = m_model;
        for (const ModelCat &k : erbij) {
            auto doel = std::find_if(m_model.rbegin(), m_model.rend(), [&](const ModelCat &m) { return m.naam == k.naam; });
            doel->vragen.insert(doel->vragen.end(), k.vragen.begin(), k.vragen.end());
        }
    }

    bool gelijk(const TVragenbank &b)
    {
        if (b.AantCat() != int32_t(m_model.size()))
            return false;
        for (int32_t c = 1; c <= b.AantCat(); ++c) {
            const ModelCat &k = m_model[c - 1];
            if (b.CatNaam(c) != k.naam || b.AantVragen(c) != int32_t(k.vragen.size()))
                return false;
            for (int32_t q = 1; q <= b.AantVragen(c); ++q) {
                const Opgave *o = b.opgave(c, q);
                const ModelVraag &m = k.vragen[q - 1];
                if (!o || o->Vraag != m.vraag || o->Antwoord != m.antwoord || o->HerkomstCat != m.herkomst ||
                    o->Goed != m.goed || o->Fout != m.fout || o->Laatst != m.laatst || o->Wave != m.wave)
                    return false;
            }
        }
        return true;
    }

    void vergelijk()
    {
        if (!fout.isEmpty())
            return;
        if (!gelijk(m_bank)) {
            fout = QStringLiteral("the bank differs from the model");
            return;
        }
        // Numbers just outside the lesson find nothing.
        const TVragenbank &b = m_bank;  // looking does not count as writing
        const int32_t n = int32_t(m_model.size());
        for (int32_t c : {-1, 0, n + 1}) {
            if (b.categorie(c) || b.opgave(c, 1) || !b.CatNaam(c).empty() || b.AantVragen(c) != 0) {
                fout = QStringLiteral("category %1 found").arg(c);
                return;
            }
        }
        for (int32_t c = 1; c <= n; ++c) {
            const int32_t aantal = int32_t(m_model[c - 1].vragen.size());
            if (b.opgave(c, 0) || b.opgave(c, aantal + 1) || b.opgave(c, -1)) {
                fout = QStringLiteral("a question outside category %1 found").arg(c);
                return;
            }
        }
    }
};

} // namespace

class TstBankmodel : public QObject {
    Q_OBJECT

private slots:
    void bankHoudtWatHetModelHoudt_data()
    {
        QTest::addColumn<uint32_t>("zaad");
        for (uint32_t z = 1; z <= 8; ++z)
            QTest::addRow("zaad %u", z) << z;
    }
    void bankHoudtWatHetModelHoudt()
    {
        QFETCH(uint32_t, zaad);
        Proef proef(zaad);
        for (int i = 0; i < 3000 && proef.fout.isEmpty(); ++i) {
            proef.stap();
            if (!proef.fout.isEmpty())
                QFAIL(qPrintable(QStringLiteral("step %1: %2").arg(i).arg(proef.fout)));
        }
    }
};

QTEST_GUILESS_MAIN(TstBankmodel)
#include "tst_bankmodel.moc"
