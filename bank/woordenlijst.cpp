#include "woordenlijst.h"

#include "ansi.h"
#include "intconv.h"

#include <csv.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace kw {

namespace {

constexpr std::string_view utf8Bom = "\xEF\xBB\xBF";

std::string regel(size_t nr)
{
    return "Regel " + std::to_string(nr);
}

std::string codepunt(char32_t c)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

// Blanks around an unquoted field are not part of it; with tab as separator only the space is.
int spatieOfTab(unsigned char c)
{
    return c == ' ' || c == '\t';
}
int alleenSpatie(unsigned char c)
{
    return c == ' ';
}

// One record as libcsv hands it over: its fields and the line it starts on.
struct Record {
    std::vector<std::string> velden;
    size_t regel = 0;
};

// Parses the data with libcsv, one physical line at a time so that every record knows its line,
// and hands each record to `verwerk` until it returns false. Throws EWoordenlijst for a quote that
// is never closed, and whatever `verwerk` throws.
//
// libcsv is C: nothing may be thrown through it. The callbacks catch what goes wrong, keep it and
// stop taking records; it is thrown again here once csv_parse or csv_fini has returned.
void parseer(std::string_view data, unsigned char scheiding, const std::function<bool(Record &)> &verwerk)
{
    struct Staat {
        Record rec;
        size_t regelNu = 1;
        size_t regeleinden = 0;  // line breaks inside the fields of the record so far
        bool stop = false;
        std::exception_ptr fout;
        const std::function<bool(Record &)> *verwerk;
    } st;
    st.verwerk = &verwerk;

    csv_parser p;
    if (csv_init(&p, 0) != 0)
        throw std::bad_alloc();
    csv_set_delim(&p, scheiding);
    csv_set_space_func(&p, scheiding == '\t' ? alleenSpatie : spatieOfTab);

    auto veld = [](void *s, size_t n, void *d) noexcept {
        auto *st = static_cast<Staat *>(d);
        if (st->stop)
            return;
        try {
            std::string v(static_cast<const char *>(s), n);
            for (size_t i = 0; i < n; ++i)
                if (v[i] == '\n' || (v[i] == '\r' && (i + 1 == n || v[i + 1] != '\n')))
                    ++st->regeleinden;
            st->rec.velden.push_back(std::move(v));
        } catch (...) {
            st->fout = std::current_exception();
            st->stop = true;
        }
    };
    auto einde = [](int, void *d) noexcept {
        auto *st = static_cast<Staat *>(d);
        if (!st->stop) {
            try {
                st->rec.regel = st->regelNu - st->regeleinden;
                st->stop = !(*st->verwerk)(st->rec);
            } catch (...) {
                st->fout = std::current_exception();
                st->stop = true;
            }
        }
        st->rec.velden.clear();
        st->regeleinden = 0;
    };

    struct Vrij {
        csv_parser *p;
        ~Vrij() { csv_free(p); }
    } vrij{&p};

    size_t pos = 0;
    while (pos < data.size() && !st.stop) {
        // One physical line, its line end included (CR LF, LF or a lone CR).
        size_t eind = pos;
        while (eind < data.size() && data[eind] != '\n' && data[eind] != '\r')
            ++eind;
        if (eind < data.size())
            eind += (data[eind] == '\r' && eind + 1 < data.size() && data[eind + 1] == '\n') ? 2 : 1;
        const size_t gelezen = csv_parse(&p, data.data() + pos, eind - pos, veld, einde, &st);
        if (st.fout)
            std::rethrow_exception(st.fout);
        if (gelezen != eind - pos)
            throw EWoordenlijst(regel(st.regelNu - st.regeleinden) + ": " + csv_strerror(csv_error(&p)));
        pos = eind;
        ++st.regelNu;
    }
    if (st.stop)
        return;
    // The last line had no line end: its number is the one before.
    st.regelNu = std::max<size_t>(st.regelNu - 1, 1);
    // A stray quote inside a field is taken as it stands, but a quoted field still open at the end
    // of the file is refused: strict mode at the end only makes libcsv report it.
    csv_set_opts(&p, CSV_STRICT | CSV_STRICT_FINI);
    const int klaar = csv_fini(&p, veld, einde, &st);
    if (st.fout)
        std::rethrow_exception(st.fout);
    if (klaar != 0)
        throw EWoordenlijst(regel(st.regelNu - st.regeleinden) + ": een aanhalingsteken wordt niet afgesloten");
}

bool leeg(const Record &r)
{
    return std::all_of(r.velden.begin(), r.velden.end(), [](const std::string &v) { return v.empty(); });
}

std::string kleineLetters(std::string_view s)
{
    std::string u(s);
    for (char &ch : u)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return u;
}

// The categories of the list in order of appearance, each with its questions.
struct Opbouw {
    TVragenbank bank;
    std::unordered_map<std::string, int32_t> nummer;

    void voegToe(const std::string &cat, std::string vraag, std::string antwoord, int32_t goed, int32_t fout,
                 std::string laatst, std::string wave)
    {
        auto [it, nieuw] = nummer.try_emplace(cat, 0);
        if (nieuw) {
            it->second = bank.nieuweCategorie(cat);
            bank.rijenOpMaat(it->second);  // entry 0 of every row
        }
        const int32_t c = it->second;
        bank.Vraag[c].push_back(std::move(vraag));
        bank.Antwoord[c].push_back(std::move(antwoord));
        bank.HerkomstCat[c].push_back(cat);
        bank.Goed[c].push_back(goed);
        bank.Fout[c].push_back(fout);
        bank.Laatst[c].push_back(std::move(laatst));
        bank.Wave[c].push_back(std::move(wave));
        bank.Gehad[c].push_back(0);
        ++bank.AantVragen[c];
    }
};

// The mark a spreadsheet takes for "show as text": a field that begins with "'" followed by one of
// the characters that start a formula.
bool formuleBegin(char c)
{
    return c == '=' || c == '+' || c == '-' || c == '@';
}
// Whether the text is '...'X..., X a formula start: n >= 0 apostrophes before it.
bool naAanhalingFormule(std::string_view v)
{
    const size_t n = v.find_first_not_of('\'');
    return n != std::string_view::npos && formuleBegin(v[n]);
}

bool isKopregel(const Record &r)
{
    return r.velden.size() >= 2 && kleineLetters(r.velden[0]) == "vraag" && kleineLetters(r.velden[1]) == "antwoord";
}

} // namespace

char raadScheiding(std::string_view data)
{
    struct Stand {
        bool gelijk = false;  // every non-empty line the same number of fields, as a list has
        size_t twee = 0;      // lines of two or more fields
    };
    Stand beste;
    char keuze = scheidingen[0];
    bool eerste = true;
    for (const char s : scheidingen) {
        Stand st;
        size_t aantal = 0;   // fields of every line so far, 0 before the first
        bool kop = false, ongelijk = false;
        try {
            parseer(data, static_cast<unsigned char>(s), [&](Record &r) {
                // A line of separators only counts too: it shows the separator.
                if (r.velden.size() >= 2)
                    ++st.twee;
                if (leeg(r))
                    return true;
                if (aantal == 0) {
                    aantal = r.velden.size();
                    kop = isKopregel(r);
                } else if (r.velden.size() != aantal) {
                    ongelijk = true;
                }
                return true;
            });
        } catch (const EWoordenlijst &) {
            // An open quote shows in the real reading; here the count so far holds.
        }
        st.gelijk = !ongelijk && (aantal == 2 || aantal == 3 || (kop && aantal > 3));
        if (eerste || std::tie(st.gelijk, st.twee) > std::tie(beste.gelijk, beste.twee)) {
            beste = st;
            keuze = s;
        }
        eerste = false;
    }
    return keuze;
}

TVragenbank leesScheidingsLijst(std::string_view data, char scheiding, const LijstInstellingen &in,
                                std::vector<LijstRij> *rijen, size_t maxRijen)
{
    // Excel's "Unicode text" is UTF-16: say what to do instead of calling it no text.
    if (data.substr(0, 2) == "\xFF\xFE" || data.substr(0, 2) == "\xFE\xFF")
        throw EWoordenlijst("Het bestand is in UTF-16 bewaard; bewaar de lijst als CSV in UTF-8 (CSV UTF-8)");
    if (data.find('\0') != std::string_view::npos)
        throw EWoordenlijst("Het bestand is geen tekstbestand");
    bool utf8 = true;
    if (data.substr(0, utf8Bom.size()) == utf8Bom)
        data.remove_prefix(utf8Bom.size());
    else
        utf8 = isUtf8(data);

    // A field as a text of the bank.
    auto tekst = [&](std::string &veld, size_t nr) {
        if (veld.find_first_of("\r\n") != std::string::npos)
            throw EWoordenlijst(regel(nr) + " heeft een regeleinde binnen aanhalingstekens");
        if (utf8) {
            char32_t mis = 0;
            std::optional<std::string> ansi = utf8NaarAnsi(veld, &mis);
            if (!ansi)
                throw EWoordenlijst(mis == 0xFFFD ? regel(nr) + " is geen geldige UTF-8-tekst"
                                                  : regel(nr) + " bevat een teken dat Kwistelen niet kan bewaren (" +
                                                        codepunt(mis) + ")");
            veld = std::move(*ansi);
        }
        // The mark that makes a spreadsheet show a formula-like text as text.
        if (veld.size() >= 2 && veld[0] == '\'' && naAanhalingFormule(veld))
            veld.erase(0, 1);
    };
    // No control character enters the bank: none belongs in a word, and a lesson cannot hold a line break.
    auto zonderStuurtekens = [&](const std::string &veld, size_t nr) {
        for (const char ch : veld) {
            const unsigned char b = static_cast<unsigned char>(ch);
            const char32_t u = ansiNaarUnicode(b);
            if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
                throw EWoordenlijst(regel(nr) + " bevat een stuurteken (" + codepunt(u) + ")");
        }
    };

    Opbouw op;
    bool eerste = true;
    // Column numbers; -1 = not in the list.
    int kVraag = 0, kAntwoord = 1, kCat = 2, kGoed = -1, kFout = -1, kLaatst = -1, kWave = -1;

    parseer(data, static_cast<unsigned char>(scheiding), [&](Record &r) {
        if (leeg(r))
            return true;
        for (std::string &v : r.velden) {
            tekst(v, r.regel);
            zonderStuurtekens(v, r.regel);
        }
        if (eerste) {
            eerste = false;
            if (isKopregel(r)) {
                kCat = -1;
                for (int k = 2; k < static_cast<int>(r.velden.size()); ++k) {
                    const std::string kop = kleineLetters(r.velden[k]);
                    int *kol = kop == "categorie" ? &kCat
                               : kop == "goed"    ? &kGoed
                               : kop == "fout"    ? &kFout
                               : kop == "laatst"  ? &kLaatst
                               : kop == "wave"    ? &kWave
                                                  : nullptr;
                    if (kol && *kol < 0)
                        *kol = k;
                }
                return true;
            }
        }
        auto veld = [&](int k) -> std::string {
            return k >= 0 && k < static_cast<int>(r.velden.size()) ? r.velden[k] : std::string();
        };
        auto getal = [&](int k, const char *naam) -> int32_t {
            const std::string v = veld(k);
            if (v.empty())
                return 0;
            const std::optional<int32_t> g = probeerStrToInt(v);
            if (!g)
                throw EWoordenlijst(regel(r.regel) + ": " + naam + " \"" + v + "\" is geen geheel getal");
            return *g;
        };
        std::string vraag = veld(kVraag), antwoord = veld(kAntwoord), cat = veld(kCat);
        if (vraag.empty())
            throw EWoordenlijst(regel(r.regel) + " heeft geen vraag");
        if (antwoord.empty())
            throw EWoordenlijst(regel(r.regel) + " heeft geen antwoord");
        if (cat.empty()) {
            if (!in.bestandsCategorieOk)
                throw EWoordenlijst(regel(r.regel) + " noemt geen categorie, en de naam van het bestand bevat een "
                                                     "teken dat Kwistelen niet kan bewaren");
            cat = in.bestandsCategorie;
        }
        const int32_t goed = getal(kGoed, "Goed"), fout = getal(kFout, "Fout");
        // A date the quiz could not read would stop every later quiz on the category.
        std::string laatst = veld(kLaatst);
        if (laatst.empty())
            laatst = in.vandaag;
        else if (!probeerStrToDate(laatst, in.datum, in.jaar))
            throw EWoordenlijst(regel(r.regel) + ": Laatst \"" + laatst + "\" is geen geldige datum");
        if (rijen && rijen->size() < maxRijen)
            rijen->push_back({r.regel, vraag, antwoord, cat});
        op.voegToe(cat, std::move(vraag), std::move(antwoord), goed, fout, std::move(laatst), veld(kWave));
        return true;
    });

    if (op.bank.AantCat == 0)
        throw EWoordenlijst("Het bestand bevat geen woorden");
    return std::move(op.bank);
}

std::string categorieCsv(const TVragenbank &bank, int32_t c)
{
    std::string uit(utf8Bom);
    auto veld = [&](std::string_view ansi, bool laatste, bool getal = false) {
        std::string v = ansiNaarUtf8(ansi);
        // A number is left as it is: a spreadsheet reads "-2" as the number it is.
        if (!getal && naAanhalingFormule(v))
            v.insert(0, 1, '\'');
        std::string q(v.size() * 2 + 2, '\0');
        q.resize(csv_write(q.data(), q.size(), v.data(), v.size()));
        uit += q;
        uit += laatste ? "\r\n" : ",";
    };
    for (const char *kop : {"Vraag", "Antwoord", "Goed", "Fout", "Laatst"})
        veld(kop, false);
    veld("Wave", true);
    for (int32_t q = 1; bank.isVraag(c, q); ++q) {
        veld(bank.Vraag[c][q], false);
        veld(bank.Antwoord[c][q], false);
        veld(IntToStr(bank.Goed[c][q]), false, true);
        veld(IntToStr(bank.Fout[c][q]), false, true);
        veld(bank.Laatst[c][q], false);
        veld(bank.Wave[c][q], true);
    }
    return uit;
}

} // namespace kw
