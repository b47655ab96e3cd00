#pragma once
// The clip of the sound question being made in the editor: the current clip, the last take the editor
// made itself, and the rules for a new clip (the file it goes into, and when recording or speaking over
// a file that is there asks first). It drives the editor's media player, the clip file check and the
// launcher; the editor window maps its buttons onto these calls and shows what they report: whether
// Play and Stop are usable, whether the running time shows, and a message.
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

namespace kw {

class MediaPlayer;
struct TVragenbank;

class ClipOpname {
public:
    // Clips are named after the categories of `bank`, and recorded and played with `speler`.
    ClipOpname(TVragenbank &bank, MediaPlayer &speler);

    // Full path (UTF-8, as the bank holds it) of the clip of the sound question being made; stored as its
    // Wave when that file is there. Recording, speaking and loading a clip set it; storing a sound
    // question clears it, so that every sound question gets a clip of its own; a recording that could not
    // begin leaves no current clip.
    std::string HuidigeOpname;

    // What the editor shows after a call: Play usable or not, a recording running (Stop usable and the
    // running time shown) or not; nothing where it stays as it was. Then the message, when there is one.
    struct Stand {
        std::optional<bool> afspelen;
        std::optional<bool> opnameLoopt;
        QString melding;
    };

    // The number the next question of category `cat` gets, and the file its clip is made in.
    int32_t nieuwNummer(int32_t cat) const;
    std::string nieuwPad(int32_t cat) const;

    // Records the clip of the next question of category `cat` with the player, asking first when a file
    // is there that is not this question's own take. When the player has no device, the clip is handed
    // to the system's own program to record.
    Stand opnemen(int32_t cat);
    // The clip of the next question of category `cat` as `tekst` spoken by the voice `stem` at
    // `snelheid` words a minute, asking first as opnemen() does. A clip made is the current one and is
    // to be played at once (afspelen()).
    Stand inspreken(int32_t cat, const QString &tekst, const QString &stem, int snelheid);
    // Stop: ends what the player does (a device error is passed on, and nothing changes).
    Stand stoppen();
    // The file picked in "Opname laden" is the current clip.
    Stand laden(const QString &pad);
    // The current clip was stored with a question: the next one needs a clip of its own.
    Stand vastgelegd();

    // Plays the current clip to its end.
    void afspelen();
    // Whether the player holds a recording (or a clip) that is not finished yet.
    bool spelerOpen() const;
    // Ends a recording that is still running, so that its file holds what was recorded.
    void beeindigen();

    // The current clip, if it names a file that is there (empty otherwise): what a sound question stores.
    std::string bestaandeOpname() const;

private:
    // Whether making a clip in `pad` for the next question of `cat` may go ahead without asking: the
    // file is not there, or it is the take just made for that question, which no question of the bank
    // has as its clip.
    bool magZonderVragenOpnemen(const QString &pad, int32_t cat) const;
    // Whether a question of the bank has the file `pad` (which exists) as its clip.
    bool isClipVanEenVraag(const QString &pad) const;
    void sluitSpelerStil();

    // The last take made here: its file and the question it was made for (lesson generation, category
    // and number).
    struct Opname {
        QString pad;
        uint64_t generatie = 0;
        int32_t cat = 0;
        int32_t nummer = 0;
    };
    void nieuweOpname(const QString &pad, int32_t cat, int32_t nummer);
    // No current clip, nor a take to record over unasked.
    void vergeten();

    TVragenbank &m_bank;
    MediaPlayer &m_speler;
    std::optional<Opname> m_laatsteOpname;
};

} // namespace kw
