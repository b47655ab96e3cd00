#include "woordenlijst.h"
#include "woordenlijstsplitsen.h"

#include "ansi.h"
#include "intconv.h"

#include <csv.h>

#include <algorithm>
#include <array>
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

// One record as libcsv hands it over: its fields one after the other in one text, and the line it
// starts on. A line of a million separators costs a few bytes per field, not a text each.
struct Record {
    std::string tekst;
    std::vector<uint32_t> eind;  // where each field ends in `tekst`
    size_t regel = 0;

    size_t size() const { return eind.size(); }
    std::string_view veld(size_t k) const
    {
        const size_t begin = k == 0 ? 0 : eind[k - 1];
        return std::string_view(tekst).substr(begin, eind[k] - begin);
    }
    void erbij(std::string_view v)
    {
        if (tekst.size() + v.size() > UINT32_MAX)
            throw std::bad_alloc();
        tekst += v;
        eind.push_back(static_cast<uint32_t>(tekst.size()));
    }
    void wis()
    {
        tekst.clear();
        eind.clear();
    }
};

// A text without a quote has nothing for libcsv to work out: every physical line is one record,
// every separator ends a field, and the blanks around a field are dropped. This splits it so at the
// speed of a memory scan, with the records libcsv would give: none for a line that is empty or holds
// blanks only, and a line ended by a separator at the end of the file without a line end has its
// empty last field too. Hands each record to `verwerk` until it returns false.
void splitsZonderAanhaling(std::string_view data, unsigned char scheiding, const std::function<bool(Record &)> &verwerk)
{
    const char sep = static_cast<char>(scheiding);
    const auto blank = [sep](char c) { return c == ' ' || (c == '\t' && sep != '\t'); };
    Record rec;
    const auto veld = [&](size_t a, size_t b) {
        while (a < b && blank(data[a]))
            ++a;
        while (b > a && blank(data[b - 1]))
            --b;
        rec.erbij(data.substr(a, b - a));
    };
    size_t nr = 1;
    size_t pos = 0;
    while (pos < data.size()) {
        // One line, up to its end (CR LF, LF or a lone CR), in one look at every byte.
        rec.wis();
        bool inhoud = false;
        size_t veldBegin = pos, i = pos;
        for (; i < data.size(); ++i) {
            const char c = data[i];
            if (c == '\n' || c == '\r')
                break;
            if (c == sep) {
                veld(veldBegin, i);
                veldBegin = i + 1;
                inhoud = true;
            } else if (!inhoud && !blank(c)) {
                inhoud = true;
            }
        }
        if (inhoud) {
            veld(veldBegin, i);
            rec.regel = nr;
            if (!verwerk(rec))
                return;
        }
        if (i < data.size())
            i += (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ? 2 : 1;
        pos = i;
        ++nr;
    }
}

// Parses the data with libcsv, one physical line at a time so that every record knows its line,
// and hands each record to `verwerk` until it returns false. Throws EWoordenlijst for a quote that
// is never closed, and whatever `verwerk` throws.
//
// libcsv is C: nothing may be thrown through it. The callbacks catch what goes wrong, keep it and
// stop taking records; it is thrown again here once csv_parse or csv_fini has returned.
void parseerMetLibcsv(std::string_view data, unsigned char scheiding, const std::function<bool(Record &)> &verwerk)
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
            const std::string_view v(static_cast<const char *>(s), n);
            for (size_t i = 0; i < n; ++i)
                if (v[i] == '\n' || (v[i] == '\r' && (i + 1 == n || v[i + 1] != '\n')))
                    ++st->regeleinden;
            st->rec.erbij(v);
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
        st->rec.wis();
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

// Parses the data into records as parseerMetLibcsv does; a text without a quote is split directly.
void parseer(std::string_view data, unsigned char scheiding, const std::function<bool(Record &)> &verwerk)
{
    if (data.find('"') == std::string_view::npos)
        splitsZonderAanhaling(data, scheiding, verwerk);
    else
        parseerMetLibcsv(data, scheiding, verwerk);
}

bool leeg(const Record &r)
{
    return r.tekst.empty();
}

std::string kleineLetters(std::string_view s)
{
    std::string u(s);
    for (char &ch : u)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return u;
}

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

// The text of a list: its bytes without byte-order mark, or the list turned into UTF-8 when it is in
// UTF-16.
struct Bron {
    std::string_view bytes;  // the file's bytes after a UTF-8 byte-order mark
    std::string eigen;       // the list in UTF-8, when it was in UTF-16
    bool utf16 = false;
    bool utf8 = true;        // false: the bytes are Windows-1252
    bool geldig = false;     // the text as a whole is known to be well-formed UTF-8, and so is every field of it
    std::string_view tekst() const { return utf16 ? std::string_view(eigen) : bytes; }
};

void voegUtf8Toe(std::string &uit, char32_t c)
{
    if (c < 0x80) {
        uit += static_cast<char>(c);
    } else if (c < 0x800) {
        uit += static_cast<char>(0xC0 | (c >> 6));
        uit += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        uit += static_cast<char>(0xE0 | (c >> 12));
        uit += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        uit += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        uit += static_cast<char>(0xF0 | (c >> 18));
        uit += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        uit += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        uit += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 (without its byte-order mark) as UTF-8. A half of a surrogate pair without its other half,
// or a byte left over at the end, is refused with the line it stands on (lines end as the CSV reader
// counts them: LF, CR LF or a lone CR).
std::string utf16NaarUtf8(std::string_view data, bool groteEinde)
{
    std::string uit;
    uit.reserve(data.size() + data.size() / 2);
    const auto *b = reinterpret_cast<const unsigned char *>(data.data());
    const size_t n = data.size() / 2;
    const auto eenheid = [&](size_t i) -> char32_t {
        return groteEinde ? char32_t(b[2 * i]) << 8 | b[2 * i + 1] : char32_t(b[2 * i + 1]) << 8 | b[2 * i];
    };
    size_t nr = 1;
    char32_t vorige = 0;
    for (size_t i = 0; i < n; ++i) {
        char32_t c = eenheid(i);
        if (c >= 0xD800 && c <= 0xDFFF) {
            const char32_t volgende = i + 1 < n ? eenheid(i + 1) : 0;
            if (c > 0xDBFF || volgende < 0xDC00 || volgende > 0xDFFF)
                throw EWoordenlijst(regel(nr) + " is geen geldige UTF-16-tekst (een losse helft van een tekenpaar, " +
                                    codepunt(c) + ")");
            c = 0x10000 + ((c - 0xD800) << 10) + (volgende - 0xDC00);
            ++i;
        }
        if (c == '\r' || (c == '\n' && vorige != '\r'))
            ++nr;
        vorige = c;
        voegUtf8Toe(uit, c);
    }
    if (data.size() % 2 != 0)
        throw EWoordenlijst(regel(nr) + " is geen geldige UTF-16-tekst (het bestand eindigt met een losse byte)");
    return uit;
}

// How the list's bytes are to be read: UTF-16 when it begins with that byte-order mark (a
// spreadsheet's "Unicode text"), UTF-8 when it begins with that mark or is well-formed UTF-8 as a
// whole, Windows-1252 otherwise. A file with a zero byte outside UTF-16 is no text.
Bron leesBron(std::string_view data)
{
    Bron bron;
    const bool le = data.substr(0, 2) == "\xFF\xFE", be = data.substr(0, 2) == "\xFE\xFF";
    if (le || be) {
        bron.eigen = utf16NaarUtf8(data.substr(2), be);
        bron.utf16 = true;
        bron.geldig = true;
        return bron;
    }
    if (data.find('\0') != std::string_view::npos)
        throw EWoordenlijst("Het bestand is geen tekstbestand");
    if (data.substr(0, utf8Bom.size()) == utf8Bom)
        data.remove_prefix(utf8Bom.size());
    else
        bron.utf8 = bron.geldig = isUtf8(data);
    bron.bytes = data;
    return bron;
}

bool isKopregel(const Record &r)
{
    return r.size() >= 2 && kleineLetters(r.veld(0)) == "vraag" && kleineLetters(r.veld(1)) == "antwoord";
}

} // namespace

namespace {

// How well a separator splits a list, best first by (gelijk, twee).
struct Stand {
    bool gelijk = false;  // every non-empty line the same number of fields, as a list has
    size_t twee = 0;      // lines of two or more fields
};

// What one separator makes of the records so far.
struct Telling {
    Stand st;
    size_t aantal = 0;  // fields of every line so far, 0 before the first
    bool kop = false, ongelijk = false;
    void record(const Record &r)
    {
        // A line of separators only counts too: it shows the separator.
        if (r.size() >= 2)
            ++st.twee;
        if (leeg(r))
            return;
        if (aantal == 0) {
            aantal = r.size();
            kop = isKopregel(r);
        } else if (r.size() != aantal) {
            ongelijk = true;
        }
    }
    Stand uitslag()
    {
        st.gelijk = !ongelijk && (aantal == 2 || aantal == 3 || (kop && aantal > 3));
        return st;
    }
};

// The stands of all separators (in the order of `scheidingen`) for a text without a quote, in one
// look at every byte: such a text is split as splitsZonderAanhaling has it, so a line's records
// follow from how many blanks and separators it holds. Only the first record that counts is split.
std::array<Stand, 3> standenZonderAanhaling(std::string_view data)
{
    static_assert(scheidingen[0] == '\t' && scheidingen[1] == ';' && scheidingen[2] == ',');
    std::array<Telling, 3> t;
    size_t pos = 0;
    while (pos < data.size()) {
        size_t tab = 0, punt = 0, komma = 0, spatie = 0, i = pos;
        for (; i < data.size(); ++i) {
            const char c = data[i];
            if (c == '\n' || c == '\r')
                break;
            tab += c == '\t';
            punt += c == ';';
            komma += c == ',';
            spatie += c == ' ';
        }
        const std::string_view lijn = data.substr(pos, i - pos);
        const size_t n = lijn.size();
        // Per separator: how many there are, how many bytes are blanks to it, and whether the line
        // is a record (not blanks only) and one whose fields are all empty.
        const size_t sep[3] = {tab, punt, komma};
        const size_t blank[3] = {spatie, spatie + tab, spatie + tab};
        for (size_t k = 0; k < 3; ++k) {
            if (n == blank[k])
                continue;  // no record
            Telling &tk = t[k];
            const bool isLeeg = n == blank[k] + sep[k];
            if (sep[k] + 1 >= 2)
                ++tk.st.twee;
            if (isLeeg)
                continue;
            if (tk.aantal == 0) {
                tk.aantal = sep[k] + 1;
                splitsZonderAanhaling(lijn, static_cast<unsigned char>(scheidingen[k]), [&](Record &r) {
                    tk.kop = isKopregel(r);
                    return false;
                });
            } else if (sep[k] + 1 != tk.aantal) {
                tk.ongelijk = true;
            }
        }
        if (i < data.size())
            i += (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ? 2 : 1;
        pos = i;
    }
    return {t[0].uitslag(), t[1].uitslag(), t[2].uitslag()};
}

} // namespace

namespace detail {

namespace {

LijstRecords alleRecords(void (*splits)(std::string_view, unsigned char, const std::function<bool(Record &)> &),
                         std::string_view data, char scheiding)
{
    LijstRecords uit;
    splits(data, static_cast<unsigned char>(scheiding), [&](Record &r) {
        std::vector<std::string> velden;
        velden.reserve(r.size());
        for (size_t k = 0; k < r.size(); ++k)
            velden.emplace_back(r.veld(k));
        uit.emplace_back(r.regel, std::move(velden));
        return true;
    });
    return uit;
}

} // namespace

LijstRecords recordsZonderAanhaling(std::string_view data, char scheiding)
{
    return alleRecords(splitsZonderAanhaling, data, scheiding);
}

LijstRecords recordsMetLibcsv(std::string_view data, char scheiding)
{
    return alleRecords(parseerMetLibcsv, data, scheiding);
}

} // namespace detail

char raadScheiding(std::string_view data)
{
    Bron bron;
    try {
        bron = leesBron(data);
    } catch (const EWoordenlijst &) {
        return scheidingen[0];  // the reading says what is wrong
    }
    data = bron.tekst();
    std::array<Stand, 3> standen;
    if (data.find('"') == std::string_view::npos) {
        standen = standenZonderAanhaling(data);
    } else {
        for (size_t k = 0; k < 3; ++k) {
            // A separator the list does not hold splits no line: one field each, which no list has.
            Telling t;
            if (data.find(scheidingen[k]) == std::string_view::npos) {
                standen[k] = t.uitslag();
                continue;
            }
            try {
                parseer(data, static_cast<unsigned char>(scheidingen[k]), [&](Record &r) {
                    t.record(r);
                    return true;
                });
            } catch (const EWoordenlijst &) {
                // An open quote shows in the real reading; here the count so far holds.
            }
            standen[k] = t.uitslag();
        }
    }
    size_t beste = 0;
    for (size_t k = 1; k < 3; ++k)
        if (std::tie(standen[k].gelijk, standen[k].twee) > std::tie(standen[beste].gelijk, standen[beste].twee))
            beste = k;
    return scheidingen[beste];
}

TVragenbank leesScheidingsLijst(std::string_view data, char scheiding, const LijstInstellingen &in,
                                std::vector<LijstRij> *rijen, size_t maxRijen)
{
    const Bron bron = leesBron(data);
    data = bron.tekst();

    // Whether a field can be a text of the bank; throws what is wrong with it.
    auto controleer = [&](std::string_view bytes, size_t nr) {
        if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return c == '\r' || c == '\n'; }))
            throw EWoordenlijst(regel(nr) + " heeft een regeleinde binnen aanhalingstekens");
        // A field of a text that is UTF-8 as a whole is UTF-8 too: the reader only takes out
        // separators, quotes and blanks, which are no part of any longer sequence.
        std::string omgezet;
        if (!bron.utf8) {
            omgezet = ansiNaarUtf8(bytes);
            bytes = omgezet;
        } else if (!bron.geldig && !isUtf8(bytes)) {
            throw EWoordenlijst(regel(nr) + " is geen geldige UTF-8-tekst");
        }
        // No control character enters the bank: none belongs in a word, and a lesson cannot hold a
        // line break. In UTF-8 they are the bytes below 0x20, 0x7F, and C2 80..C2 9F (U+0080..U+009F;
        // the bytes of Windows-1252 that it leaves undefined come to these).
        for (size_t i = 0; i < bytes.size(); ++i) {
            const unsigned char b = static_cast<unsigned char>(bytes[i]);
            const unsigned char na = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
            if (b < 0x20 || b == 0x7F || (b == 0xC2 && na >= 0x80 && na <= 0x9F))
                throw EWoordenlijst(regel(nr) + " bevat een stuurteken (" + codepunt(b == 0xC2 ? na : b) + ")");
        }
    };
    // A field that passed controleer as a text of the bank (UTF-8).
    auto tekst = [&](std::string_view bytes) -> std::string {
        std::string veld = bron.utf8 ? std::string(bytes) : ansiNaarUtf8(bytes);
        // The mark that makes a spreadsheet show a formula-like text as text.
        if (veld.size() >= 2 && veld[0] == '\'' && naAanhalingFormule(veld))
            veld.erase(0, 1);
        return veld;
    };

    // The categories in order of appearance. The first reading counts their questions and what the
    // bank will take, the second fills them with exactly that room.
    std::unordered_map<std::string, size_t> nummer;
    std::vector<size_t> aantal;
    std::vector<LijstCategorie> cats;
    LijstBudget budget(data.size());
    bool bouwen = false;
    bool eerste = true;
    // Column numbers; -1 = not in the list.
    int kVraag = 0, kAntwoord = 1, kCat = 2, kGoed = -1, kFout = -1, kLaatst = -1, kWave = -1;

    const auto record = [&](Record &r) {
        if (leeg(r))
            return true;
        // Every field is checked, also those of columns the list does not use (once: the second
        // reading meets the same fields).
        if (!bouwen)
            for (size_t k = 0; k < r.size(); ++k)
                controleer(r.veld(k), r.regel);
        if (eerste) {
            eerste = false;
            if (isKopregel(r)) {
                kCat = -1;
                for (int k = 2; k < static_cast<int>(r.size()); ++k) {
                    const std::string kop = kleineLetters(tekst(r.veld(size_t(k))));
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
            return k >= 0 && k < static_cast<int>(r.size()) ? tekst(r.veld(size_t(k))) : std::string();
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
        else if (!bouwen && !probeerStrToDate(laatst, in.datum, in.jaar))
            throw EWoordenlijst(regel(r.regel) + ": Laatst \"" + laatst + "\" is geen geldige datum");
        std::string wave = veld(kWave);
        if (!bouwen) {
            auto [it, nieuw] = nummer.try_emplace(cat, aantal.size());
            if (nieuw)
                aantal.push_back(0);
            ++aantal[it->second];
            const size_t kost = LijstBudget::perVraag + (nieuw ? LijstBudget::perCategorie + 2 * LijstBudget::tekst(cat.size()) : 0) +
                                LijstBudget::tekst(vraag.size()) + LijstBudget::tekst(antwoord.size()) +
                                LijstBudget::tekst(cat.size()) + LijstBudget::tekst(laatst.size()) +
                                LijstBudget::tekst(wave.size());
            if (!budget.neem(kost))
                throw EWoordenlijst(LijstBudget::teGroot(regel(r.regel)));
            return true;
        }
        const size_t nr = nummer.find(cat)->second;
        LijstCategorie &c = cats[nr];
        if (c.vragen.empty()) {
            c.naam = cat;
            c.reserveer(aantal[nr]);
        }
        if (rijen && rijen->size() < maxRijen)
            rijen->push_back(voorbeeldRij(r.regel, vraag, antwoord, cat));
        c.voegToe(std::move(vraag), std::move(antwoord), c.naam, goed, fout, std::move(laatst), std::move(wave));
        return true;
    };

    parseer(data, static_cast<unsigned char>(scheiding), record);
    if (aantal.empty())
        throw EWoordenlijst("Het bestand bevat geen woorden");
    bouwen = true;
    eerste = true;
    kVraag = 0, kAntwoord = 1, kCat = 2, kGoed = -1, kFout = -1, kLaatst = -1, kWave = -1;
    cats.resize(aantal.size());
    parseer(data, static_cast<unsigned char>(scheiding), record);

    TVragenbank bank;
    bank.Categorieen.reserve(cats.size());
    for (LijstCategorie &c : cats)
        voegCategorieToe(bank, std::move(c));
    bank.markeerGewijzigd();
    return bank;
}

LijstRij voorbeeldRij(size_t regel, std::string_view vraag, std::string_view antwoord, std::string_view categorie)
{
    const auto kort = [](std::string_view t) {
        if (t.size() <= voorbeeldTekstMax)
            return std::string(t);
        // Cut before a continuation byte's character, so that the text stays UTF-8.
        size_t n = voorbeeldTekstMax;
        while (n > 0 && (static_cast<unsigned char>(t[n]) & 0xC0) == 0x80)
            --n;
        return std::string(t.substr(0, n)) + "\u2026";
    };
    return {regel, kort(vraag), kort(antwoord), kort(categorie)};
}

std::string LijstBudget::teGroot(const std::string &waar)
{
    return waar + " maakt de woordenlijst te groot: ze zou meer geheugen innemen dan 32 maal de grootte van het bestand";
}

void LijstCategorie::reserveer(size_t n)
{
    vragen.reserve(n);
}

void LijstCategorie::voegToe(std::string v, std::string a, const std::string &h, int32_t g, int32_t f, std::string l,
                             std::string w)
{
    Opgave &o = vragen.emplace_back();
    o.Vraag = std::move(v);
    o.Antwoord = std::move(a);
    o.HerkomstCat = h;
    o.Goed = g;
    o.Fout = f;
    o.Laatst = std::move(l);
    o.Wave = std::move(w);
}

void voegCategorieToe(TVragenbank &bank, LijstCategorie &&cat)
{
    if (bank.AantCat() == INT32_MAX || cat.vragen.size() > size_t(INT32_MAX))
        throw std::bad_alloc();
    bank.Categorieen.push_back(Categorie{std::move(cat.naam), std::move(cat.vragen)});
}

std::string categorieCsv(const TVragenbank &bank, int32_t c)
{
    std::string uit(utf8Bom);
    auto veld = [&](std::string_view tekst, bool laatste, bool getal = false) {
        std::string v(tekst);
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
        veld(bank.opgave(c, q)->Vraag, false);
        veld(bank.opgave(c, q)->Antwoord, false);
        veld(IntToStr(bank.opgave(c, q)->Goed), false, true);
        veld(IntToStr(bank.opgave(c, q)->Fout), false, true);
        veld(bank.opgave(c, q)->Laatst, false);
        veld(bank.opgave(c, q)->Wave, true);
    }
    return uit;
}

} // namespace kw
