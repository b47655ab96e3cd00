#pragma once
// Work that survives a crash. While the bank holds unsaved changes, a recovery file holds the whole
// lesson with its owner, the lesson file it came from and the time: written a short while after a
// change (and at the latest a minute after the first change not yet in it), at once after an import, a
// merge, a spoken category or the end of a quiz. A normal close and every successful save remove it.
//
// The file lives in the user's state folder, $XDG_STATE_HOME/kwistelen (by default
// ~/.local/state/kwistelen, made 0700), mode 0600, one per user: named from a hash of the user's name
// with a..z folded to lower case, as the owner check compares names. A lock file beside it tells a
// running instance from one that crashed: a second instance of the same user takes a file of its own.
//
// Writing it costs the user-interface thread a copy of the bank, made in slices of a few milliseconds
// between the other events; putting the copy into the lesson's lines, writing and syncing happen on a
// thread of its own (bench/README.md, "Recovery file").
#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

class QLockFile;

namespace kw {

class Momentopname;
struct TVragenbank;

class Herstel : public QObject {
    Q_OBJECT
public:
    // Guards the lesson in `bank`, and puts a recovered one there.
    explicit Herstel(TVragenbank &bank, QObject *parent = nullptr);
    ~Herstel() override;  // waits for a write under way

    // The folder of the recovery files.
    static QString map();
    // The recovery file of user `naam` in place `plek` (1 for the first instance of that user).
    static QString bestandVoor(const std::string &naam, int plek = 1);

    // What a recovery file holds besides the lesson.
    struct Kop {
        QString lesBestand;  // empty when the lesson was never loaded or saved
        QDateTime tijd;
    };

    // After the identity prompt, or when another name is given: takes this user's place (its lock). When
    // a file of this user was left there by an instance that did not end normally, asks
    // "Kwistelen is de vorige keer niet netjes afgesloten. Niet bewaarde wijzigingen van <datum en tijd>
    // terugzetten?": "Terugzetten" puts the lesson in the bank, unsaved, and hands back its file name
    // through `terug`; "Weggooien" removes the file. A file whose owner is not this user is left alone,
    // and so is every file of this user when `bieden` is false (another name given during the run).
    void neemPlek(bool bieden, const std::function<void(const QString &lesBestand)> &terug);
    // The file this instance writes; empty before neemPlek.
    QString bestand() const { return m_bestand; }

    // A change to the bank: the file is written a short while later.
    void naWijziging();
    // The bank as it stands: written at once when it holds unsaved changes, removed when not.
    void bijwerken(const QString &lesBestand);
    // The file is removed (after a save, or a normal close).
    void verwijder();
    // Finishes a copy of the bank under way at once, and waits until what was handed to the writing
    // thread is on disk (or removed).
    void wacht();
    // Whether a copy of the bank is under way.
    bool bezig() const;
    // The slices of the copy on the user-interface thread so far, for measuring.
    struct Stappen {
        qint64 aantal = 0, totaalNs = 0, langsteNs = 0;
    };
    const Stappen &stappen() const { return m_stappen; }
    void wisStappen() { m_stappen = {}; }

    // The file name the lesson came from, for the next write.
    void setLesBestand(const QString &pad) { m_lesBestand = pad; }

    // Delays in milliseconds: after the last change, and at most after the first change not yet written.
    static void setVertraging(int naLaatste, int hoogstens);
    // The time one slice of the copy may take (4 ms unless set).
    static void setStapBudget(qint64 ns);
    // The clock the file's time is read from; a test sets its own.
    static void setKlok(std::function<QDateTime()> klok);

private:
    void schrijfNu();
    void volgendeStap(qint64 budgetNs);

    TVragenbank &m_bank;
    QTimer m_timer;
    QTimer m_stapTimer;
    std::unique_ptr<Momentopname> m_opname;
    QDateTime m_opnameTijd;
    Stappen m_stappen;
    QElapsedTimer m_eersteWijziging;  // since the first change not yet written; invalid: none waiting
    QThreadPool m_schrijver;
    std::unique_ptr<QLockFile> m_slot;
    QString m_bestand;
    QString m_lesBestand;
    bool m_foutGemeld = false;
};

// The question text for a recovery file of `tijd`, in the short date and time format of QLocale().
QString herstelVraagTekst(const QDateTime &tijd);

} // namespace kw
