#pragma once
// The one place where the program's texts meet Qt's strings: when a control is filled and when it is
// read. The program keeps every text as UTF-8 in a std::string (the bank, messages, paths); files in
// the Windows-1252 code page are turned into such texts as they are read (ansi.h).
#include <QString>
#include <QValidator>
class QLineEdit;
#include <string>
#include <string_view>

namespace kw {

// A text of the program (UTF-8) for a control.
QString naarQt(std::string_view tekst);
QString naarQt(const std::string &tekst);
// What a control holds as a text of the program (UTF-8). Every character Qt can hold is kept.
std::string vanQt(const QString &tekst);

// Windows-1252 bytes (a file in that code page) for a control.
QString ansiNaarQt(std::string_view bytes);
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
// True when the text can go into the bank as it is: it holds no control character (any script is
// fine).
bool isBewaarbaar(const QString &tekst);

// Validator for edit controls: drops control characters as they come in (a pasted "woord\n" becomes
// "woord") and takes every other character, of any script, typed or composed by an input method.
class TekstValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

// Gives the line edit the validator above.
void tekstInvoer(QLineEdit *edit);

} // namespace kw
