#pragma once
// The question bank: the one lesson in memory. Its categories, each with its name and its questions as
// records. Categories and questions are numbered from 1, as the program shows them; the accessors
// below take those numbers and answer "nothing there" for a number out of range.
// Texts are UTF-8, of any script; the lesson file may be Windows-1252 (see lesbestand.h).
#include "dateconv.h"
#include "geschiedenis.h"
#include "leerschema.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kw {

inline const std::string geluidMarker = "-geluid-";
inline const std::string algemeenWachtwoord = "-algemeen-";

// The password line that saves write for a password (lesbestand.h, wachtwoordRegel): its hash, made by
// the first save and kept for the next ones, with a fingerprint of the password it was made for, so
// that a password changed since gets a hash of its own.
struct WachtwoordHash {
    std::mutex slot;
    std::array<unsigned char, 32> vingerafdruk{};
    std::string hash;  // empty until the first save
};

struct TGebruiker {
    std::string Naam;
    std::string Wachtwoord;
    // Shared by the copies of this identity; a new identity (the dialog confirmed) starts a new one,
    // and with it a new salt.
    mutable std::shared_ptr<WachtwoordHash> Hash = std::make_shared<WachtwoordHash>();
};

// One question of a category, with its statistics.
struct Opgave {
    std::string Vraag;
    std::string Antwoord;
    std::string HerkomstCat;  // the category it was made in
    int32_t Goed = 0;
    int32_t Fout = 0;
    std::string Laatst;  // the date it was last asked, as the lesson file holds it; empty when never
    std::string Wave;    // its sound clip, or empty
    bool Gehad = false;  // asked in the quiz under way (in memory only)
    // The reviews of each direction: [0] as made (Vraag asked, Antwoord expected), [1] reversed.
    std::array<Geschiedenis, 2> Herhalingen;
    bool operator==(const Opgave &) const = default;
};

// The text a quiz or a sheet of paper shows of question o and the text it expects as the answer: its Vraag and its Antwoord in
// the direction the lesson was made, its Antwoord and its Vraag asked in reverse. The lesson itself stays
// as made.
inline const std::string &gesteldeVraag(const Opgave &o, bool andersom) { return andersom ? o.Antwoord : o.Vraag; }
inline const std::string &verwachtAntwoord(const Opgave &o, bool andersom) { return andersom ? o.Vraag : o.Antwoord; }

struct Categorie {
    std::string Naam;
    std::vector<Opgave> Vragen;  // question q at Vragen[q - 1]
};

struct TVragenbank {
    TGebruiker Gebruiker;
    std::string WerkMap;

    // Category c at Categorieen[c - 1].
    std::vector<Categorie> Categorieen;

    int32_t HuidigeCat = 0;

    // The learning schedule: the desired retention and the model's weights (the reviews are in the questions).
    Leerschema Schema;

    // In memory only, never in the lesson file.
    // The lesson was read from a UTF-8 file, or a UTF-8 file was merged into it: it is saved as UTF-8
    // again (lesbestand.h), also when all its texts would fit Windows-1252.
    bool Utf8 = false;
    // The lesson's generation: raised by every load and merge, so that a window filled from the lesson
    // can tell that the bank no longer holds what it showed.
    uint64_t Generatie = 0;
    // Changes made to one category in memory (a question added), indexed by category number; the list
    // grows when first written, and a category beyond its end reads as 0.
    std::vector<uint64_t> CatGeneratie;

    // Whether the bank holds changes that no save has written: anything a save would write differently
    // (questions, categories, statistics, dates). A bank read from a lesson file starts
    // without; a successful save clears it. The bank's own operations below that change such things
    // mark it themselves; code that writes the tables directly calls markeerGewijzigd().
    void markeerGewijzigd()
    {
        m_gewijzigd = true;
        if (bijWijziging)
            bijWijziging();
    }
    void markeerBewaard() { m_gewijzigd = false; }
    bool gewijzigd() const { return m_gewijzigd; }
    // Called after every markeerGewijzigd() of this bank, so that its owner can show that there are
    // unsaved changes without the bank knowing about windows. It belongs to the bank object, not to
    // what it holds: a copy starts without one, and a bank assigned to (a lesson loaded into it)
    // keeps its own.
    struct Melder {
        Melder() = default;
        Melder(const Melder &) {}
        Melder &operator=(const Melder &) { return *this; }
        std::function<void()> f;
        explicit operator bool() const { return bool(f); }
        void operator()() const { f(); }
    };
    Melder bijWijziging;

    int32_t AantCat() const { return static_cast<int32_t>(Categorieen.size()); }
    // c names a category of the bank (1..AantCat()).
    bool isCategorie(int64_t c) const { return c >= 1 && c <= int64_t(Categorieen.size()); }
    // q names a question of category c (1..AantVragen(c)).
    bool isVraag(int64_t c, int64_t q) const { return isCategorie(c) && q >= 1 && q <= aantal(c); }
    // Number of questions of c, 0 for a number that names no category.
    int32_t aantal(int64_t c) const
    {
        return isCategorie(c) ? static_cast<int32_t>(Categorieen[size_t(c - 1)].Vragen.size()) : 0;
    }
    int32_t AantVragen(int64_t c) const { return aantal(c); }
    // Name of c, empty for a number that names no category.
    const std::string &naam(int64_t c) const;
    const std::string &CatNaam(int64_t c) const { return naam(c); }

    // Category c, or nullptr for a number that names none. Handing one out for writing counts as a
    // change of its dates and answers for the day numbers below (not for the unsaved mark).
    const Categorie *categorie(int64_t c) const { return isCategorie(c) ? &Categorieen[size_t(c - 1)] : nullptr; }
    Categorie *categorie(int64_t c)
    {
        ++m_versie;
        return isCategorie(c) ? &Categorieen[size_t(c - 1)] : nullptr;
    }
    // Question q of category c, or nullptr for numbers that name none.
    const Opgave *opgave(int64_t c, int64_t q) const
    {
        return isVraag(c, q) ? &Categorieen[size_t(c - 1)].Vragen[size_t(q - 1)] : nullptr;
    }
    Opgave *opgave(int64_t c, int64_t q)
    {
        ++m_versie;
        return isVraag(c, q) ? &Categorieen[size_t(c - 1)].Vragen[size_t(q - 1)] : nullptr;
    }
    // As opgave(), for writing the statistics only (Goed, Fout, Gehad): the day numbers stay valid.
    Opgave *statistiek(int64_t c, int64_t q)
    {
        return isVraag(c, q) ? &Categorieen[size_t(c - 1)].Vragen[size_t(q - 1)] : nullptr;
    }

    // Appends an empty category with the given name. Marks the bank changed.
    int32_t nieuweCategorie(const std::string &naam);
    // Records that the questions of c changed (and marks the bank changed).
    void categorieGewijzigd(int32_t c);
    // Generation of the lesson and of category c together: equal values mean the same questions.
    struct Stand {
        uint64_t les = 0, categorie = 0;
        bool operator==(const Stand &) const = default;
    };
    Stand stand(int64_t c) const
    {
        return {Generatie, c >= 0 && c < int64_t(CatGeneratie.size()) ? CatGeneratie[c] : 0};
    }

    // The day numbers of the dates in Laatst of category c, for choosing the questions of a quiz, which
    // then compares numbers instead of reading texts. Entry q (from 1, entry 0 unused) is the day of
    // question q's Laatst read in pattern p with jaar as the current year (for two-digit years), or one
    // of the marks below. The numbers of the last category asked for are kept, and read again only when
    // a category or question was handed out for writing since (categorie(), opgave()) or p or jaar
    // differ: a quiz on a category right after one on it finds them ready.
    static constexpr int32_t geenDatum = INT32_MAX;         // Laatst is empty
    static constexpr int32_t onleesbareDatum = INT32_MIN;   // Laatst holds no date
    static constexpr int32_t geluidAntwoord = INT32_MIN + 1;  // Antwoord is the sound marker (Laatst a date or empty)
    const std::vector<int32_t> &laatstDagen(int32_t c, const DatumPatroon &p, int jaar) const;
    // The same numbers handed one by one to per(q, question q, its number), q from 1, in one pass over
    // the questions of c: numbers not ready are read on the way and kept as laatstDagen keeps them, so
    // that a scan right after a load reads each question once. Nothing for a number that names no
    // category.
    template <class Per>
    void laatstDagenLangs(int32_t c, const DatumPatroon &p, int jaar, Per &&per) const
    {
        const Categorie *cat = categorie(c);
        if (!cat)
            return;
        const std::vector<Opgave> &vragen = cat->Vragen;
        const size_t n = vragen.size();
        LaatstDagen &d = m_dagen;
        if (dagenGeldig(c) && d.patroon == p && d.jaar == jaar && d.dag.size() == (n == 0 ? 0 : n + 1)) {
            const int32_t *dag = d.dag.data();
            for (size_t i = 1; i <= n; ++i)
                per(static_cast<int32_t>(i), vragen[i - 1], dag[i]);
            return;
        }
        d.c = -1;  // not valid while being read (reading may run out of memory)
        d.dag.resize(n == 0 ? 0 : n + 1);
        int32_t *dag = d.dag.data();
        DatumLezer datums(p, jaar);
        for (size_t i = 1; i <= n; ++i) {
            const Opgave &o = vragen[i - 1];
            const int32_t code = leesDagCode(datums, o);
            dag[i] = code;
            per(static_cast<int32_t>(i), o, code);
        }
        d.patroon = p;
        d.jaar = jaar;
        d.versie = m_versie;
        d.c = c;
    }
    // Sets Laatst of question q of c when there is one, and keeps the day numbers up to date. Marks the bank
    // changed.
    void zetLaatst(int32_t c, int32_t q, std::string tekst);

private:
    struct LaatstDagen {
        int32_t c = -1;
        uint64_t versie = 0;  // the bank's write count the numbers were read at
        DatumPatroon patroon;
        int jaar = 0;
        std::vector<int32_t> dag;
    };
    // In memory only; a copy of the bank copies them.
    mutable LaatstDagen m_dagen;
    uint64_t m_versie = 0;  // raised every time a category or question is handed out for writing
    bool m_gewijzigd = false;
    bool dagenGeldig(int32_t c) const;
    // The number or mark of question o's Laatst.
    static int32_t leesDagCode(DatumLezer &datums, const Opgave &o)
    {
        if (o.Laatst.empty())
            return o.Antwoord == geluidMarker ? geluidAntwoord : geenDatum;
        int dag = 0;
        if (!datums.leesDag(o.Laatst, dag))
            return onleesbareDatum;
        return o.Antwoord == geluidMarker ? geluidAntwoord : dag;
    }
};

} // namespace kw
