#pragma once
// Whose lesson a file is: the owner lines (name and password line) checked against the user, and the
// password line a save writes.
#include "regellezer.h"
#include "vragenbank.h"

#include <string>
#include <string_view>

namespace kw {

// Name and password are compared with the letters a..z equal to their capitals; every other byte
// must be the same.
bool gelijkZonderHoofdletters(std::string_view a, std::string_view b) noexcept;

// The password line of a lesson with an owner holds no password: it holds an Argon2id hash of it
// (libsodium's crypto_pwhash_str at its interactive costs, with a salt of its own), made of the password
// with the letters A..Z folded to a..z, so that a password still matches in any case of those letters.
// Lessons saved before hold the password itself, which is compared as text.
inline constexpr std::string_view wachtwoordHashBegin = "$argon2id$";

// Whether a password line is a hash as this program writes them: "$argon2id$" with the costs it
// writes, readable salt and hash parts, shorter than libsodium's crypto_pwhash_STRBYTES, no zero byte.
// Quick: nothing is hashed. A hash of other costs is refused, so that no file can make a load take
// more memory or time than one check at the program's own costs.
bool isWachtwoordHash(std::string_view regel) noexcept;
// Whether `wachtwoord` opens a lesson with the password line `regel`. A line that begins with
// "$argon2id$" is checked as a hash and only so (one verification, 64 MiB and a tenth of a second
// or two): a line that is not a usable hash opens nothing, and typing the line itself as the password
// does not help. Any other line is a lesson saved before: compared as text, the letters a..z equal to
// their capitals. Throws std::bad_alloc when the memory of the verification cannot be had.
bool wachtwoordKlopt(std::string_view regel, std::string_view wachtwoord);
// A new hash of `wachtwoord` (a new salt every call), as wachtwoordKlopt checks it.
std::string maakWachtwoordHash(std::string_view wachtwoord);
// The password line a save writes for `g`: "-algemeen-" as it is; for any other password its hash,
// made by the first save of this identity and kept in g.Hash for the next ones (a crash-recovery copy
// every minute makes no new hash).
std::string wachtwoordRegel(const TGebruiker &g);

enum class Eigenaar { Toegestaan, AnderePersoon, FoutWachtwoord };
// The owner check of loading and merging on the owner lines as texts of the program (RegelLezer::tekst);
// a password line of exactly "-algemeen-" opens the lesson to everyone. The name is compared first; a
// password line is checked only for the right name (wachtwoordKlopt). A hash line that opened the
// lesson for this password is not verified again right after (loading checks the owner lines twice).
Eigenaar eigenaarControle(std::string_view naamRegel, std::string_view wachtwoordRegel, const TGebruiker &g);
// Reads the two owner lines and checks them.
Eigenaar eigenaarControle(RegelLezer &lezer, const TGebruiker &g);
// The owner check on the first two lines of the file at `pad`, read without reading the rest: a
// file that is no lesson of this user is refused before its bulk is read, however large it is.
// Throws EInOutError as leesBestand does.
Eigenaar eigenaarVanBestand(const std::string &pad, const TGebruiker &g);
// The message for a refused owner check.
const char *eigenaarMelding(Eigenaar e) noexcept;

} // namespace kw
