#pragma once
// The typed errors of the program. Every conversion and file operation throws one of these;
// the general error handler (errorhandler.h) shows its text in the error box.
// Texts are UTF-8, like every text of the program.
#include <stdexcept>
#include <string>

namespace kw {

class Fout : public std::runtime_error {
public:
    explicit Fout(const std::string &tekst) : std::runtime_error(tekst), m_tekst(tekst) {}
    // The whole text, also when it holds a zero byte (what() stops there).
    const std::string &tekst() const noexcept { return m_tekst; }

private:
    std::string m_tekst;
};

// A text that is not a number or not a date: "'%s' is not a valid integer value", "'%s' is not a valid date".
class EConvertError : public Fout {
public:
    using Fout::Fout;
};

// Errors of the file layer: "File not found", "File access denied", "Disk full", "Invalid numeric input".
class EInOutError : public Fout {
public:
    using Fout::Fout;
};

// A count that cannot be right: negative, or more than a file can hold.
class ERangeError : public Fout {
public:
    using Fout::Fout;
};

// The sound device cannot be opened on a file, or is not there at all.
class EMCIDeviceError : public Fout {
public:
    using Fout::Fout;
};

} // namespace kw
