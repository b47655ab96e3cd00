// The selection of a quiz on any category: the questions it takes are those the rules give, worked
// out here the plain way (the date test ends the scan, an unreadable date leaves its question out and
// is reported, the rule Wat with the error percentage of foutProcent, no sound-marker answers), in
// both directions (in reverse the expected answer is the Vraag), also for a bank whose rows have fallen
// out of step.
#include "dateconv.h"
#include "fuzzhulp.h"
#include "intconv.h"
#include "lesbestand.h"
#include "quizstaat.h"
#include "selectie.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Verwacht {
    std::vector<int32_t> selectie{0};
    int32_t aantTeVragen = 0;
    std::optional<std::string> fout;
};

Verwacht zelfGekozen(const kw::TVragenbank &b, const kw::TAfvraagInstellingen &inst, const kw::DatumPatroon &p)
{
    Verwacht v;
    int jaar = 0, maand = 0, dag = 0;
    kw::kalenderdatum(kw::Vandaag(), jaar, maand, dag);
    const int32_t c = b.HuidigeCat;
    for (int32_t i = 1; i <= b.aantal(c); ++i) {
        if (!b.isVraag(c, i))
            break;
        const kw::Opgave &o = *b.opgave(c, i);
        const std::string &laatst = o.Laatst;
        if (!laatst.empty()) {
            const std::optional<double> d = kw::probeerStrToDate(laatst, p, jaar);
            if (!d) {
                if (!v.fout)
                    v.fout = std::string(("'" + laatst + "' is not a valid date").c_str());
                continue;
            }
            if (*d < inst.VanafDatum)
                continue;
        }
        const std::string &antwoord = inst.Andersom ? o.Vraag : o.Antwoord;
        const int32_t goed = o.Goed, fout = o.Fout;
        const bool regel = inst.Wat == 1 || (inst.Wat == 2 && fout >= 1) ||
                           (inst.Wat == 3 && kw::foutProcent(goed, fout) > inst.WatProc);
        if (regel && antwoord != kw::geluidMarker)
            v.selectie.push_back(i);
    }
    v.aantTeVragen = std::min(static_cast<int32_t>(v.selectie.size() - 1), inst.Hoeveel);
    return v;
}

// The selection of the program against the one worked out here, in the direction asked for and then
// the other way round (on the day numbers the first one left).
void selecteerEnVergelijk(const kw::TVragenbank &b, kw::TAfvraagInstellingen inst, const kw::DatumPatroon &p)
{
    for (int keer = 0; keer < 2; ++keer) {
        kw::TBeurt beurt;
        const std::optional<std::string> fouttekst = kw::AfvraagWatMaken(b, inst, beurt, p);
        const Verwacht v = zelfGekozen(b, inst, p);
        KW_EIS(beurt.Selectie == v.selectie);
        KW_EIS(beurt.AantTeVragen == v.aantTeVragen);
        KW_EIS(fouttekst == v.fout);
        inst.Andersom = !inst.Andersom;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 8)
        return 0;
    kw::TAfvraagInstellingen inst;
    // Wat 0 and 5 name no rule; 4, what the schedule says is due, has a test of its own and no plain
    // model here, so it is read as 5.
    inst.Wat = data[0] % 5 == 4 ? 5 : data[0] % 5;
    // Mostly thresholds around the percentages, now and then any 32-bit value.
    int32_t grens;
    std::memcpy(&grens, data + 1, sizeof grens);
    inst.WatProc = data[5] & 1 ? grens : static_cast<int8_t>(data[1]);
    inst.Hoeveel = static_cast<int8_t>(data[6]);
    inst.Andersom = data[5] & 2;
    const kw::DatumPatroon patroon;  // dd-MM-yyyy
    static const double vanaf[] = {0.0, double(kw::dagnummer(2024, 1, 1)), double(kw::dagnummer(2026, 6, 15)), -700000.0};
    inst.VanafDatum = vanaf[data[7] % 4];
    const unsigned keuzes = data[7] >> 2;  // bits: which changes are made below

    // The rest: four lines per question (Laatst, Antwoord, Goed, Fout); the questions' Vraag are the
    // answers in reverse order, so that sound markers stand on both sides.
    kw::RegelLezer lezer(std::string_view(reinterpret_cast<const char *>(data) + 8, size - 8));
    kw::TVragenbank b;
    const int32_t c = b.nieuweCategorie("Woorden");
    std::vector<std::string> laatst, antwoord;
    std::vector<int32_t> goed, fout;
    while (!lezer.opEinde()) {
        laatst.emplace_back(lezer.volgende());
        antwoord.emplace_back(lezer.volgende());
        goed.push_back(kw::probeerStrToInt(lezer.volgende()).value_or(0));
        fout.push_back(kw::probeerStrToInt(lezer.volgende()).value_or(0));
    }
    b.categorie(c)->Vragen.resize(laatst.size());
    for (size_t i = 0; i < laatst.size(); ++i) {
        b.opgave(c, i + 1)->Laatst = laatst[i];
        b.opgave(c, i + 1)->Antwoord = antwoord[i];
        b.opgave(c, i + 1)->Vraag = antwoord[laatst.size() - 1 - i];
        b.opgave(c, i + 1)->Goed = goed[i];
        b.opgave(c, i + 1)->Fout = fout[i];
    }
    b.HuidigeCat = keuzes & 16 ? 2 : c;  // now and then a category that does not exist

    selecteerEnVergelijk(b, inst, patroon);

    // The bank keeps the day numbers the selection read; after changes to the texts, made through the
    // bank or straight into the questions (the last one now and then dropped), and with another date
    // pattern now and then, the selection still follows them.
    if (!laatst.empty() && c == b.HuidigeCat) {
        const size_t n = laatst.size();
        for (size_t i = 0; i < n; ++i) {
            const size_t q = i + 1;
            const std::string &ander = laatst[(i * 7 + data[6]) % n];
            switch ((i + data[6]) % 4) {
            case 0:
                if (b.isVraag(c, int64_t(q)))
                    b.zetLaatst(c, int32_t(q), ander);
                break;
            case 1:
                if (keuzes & 32 && b.isVraag(c, int64_t(q)))
                    b.opgave(c, q)->Laatst = ander;
                break;
            case 2:
                if (data[6] & 2 && b.isVraag(c, int64_t(q)))
                    b.opgave(c, q)->Antwoord = antwoord[(i * 3) % n];
                break;
            default:
                break;
            }
        }
        if (data[6] & 4 && !b.categorie(c)->Vragen.empty())
            b.categorie(c)->Vragen.pop_back();
        kw::DatumPatroon anders;
        if (data[6] & 1) {
            anders.volgorde = kw::DatumPatroon::MaandDagJaar;
            anders.jaarVierCijfers = false;
        }
        selecteerEnVergelijk(b, inst, anders);
    }
    return 0;
}
