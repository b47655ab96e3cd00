#pragma once
// The one place where the program's Windows-1252 byte texts meet Qt's Unicode strings: when a
// control is filled and when it is read.
#include <QString>
#include <QValidator>
class QLineEdit;
#include <string>

namespace kw {

QString naarQt(const std::string &bytes);
QString naarQt(std::string_view bytes);

// Windows-1252 bytes of a text; a character that the code page cannot hold becomes '?' and
// *ok (when given) is set to false.
std::string naarAnsi(const QString &tekst, bool *ok = nullptr);

// True when every character of the text has a Windows-1252 byte.
bool isAnsi(const QString &tekst);

// Control characters (U+0000..U+001F, U+007F..U+009F): a line of the lesson file cannot hold a line
// break, and none of them belongs in a word, a name or a file name.
bool isBesturingsteken(QChar c);
// The text without its control characters.
QString zonderBesturingstekens(QString tekst);
// True when the text can go into the bank as it is: Windows-1252 only, no control characters.
bool isBewaarbaar(const QString &tekst);

// Validator for edit controls: drops control characters as they come in (a pasted "woord\n" becomes
// "woord") and refuses characters that a lesson file cannot hold.
class AnsiValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

// Gives the line edit (and the editors of a grid) the validator above.
void alleenAnsi(QLineEdit *edit);

} // namespace kw
