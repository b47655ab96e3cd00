#include "regellezer.h"

#include "errors.h"
#include "intconv.h"

#include <cerrno>
#include <sys/stat.h>

namespace kw {

void bestandsFout(int fout)
{
    switch (fout) {
    case ENOENT:
    case ENOTDIR:
        throw EInOutError("File not found");
    case EACCES:
    case EPERM:
        throw EInOutError("File access denied");
    case EISDIR:
        throw EInOutError("File access denied");
    case ENOSPC:
    case EFBIG:
        throw EInOutError("Disk full");
    default:
        throw EInOutError(std::string("I/O error: ") + std::strerror(fout));
    }
}

std::unique_ptr<std::FILE, Sluiter> openVoorLezen(const std::string &pad)
{
    errno = 0;
    std::unique_ptr<std::FILE, Sluiter> f(std::fopen(pad.c_str(), "rb"));
    if (!f)
        bestandsFout(errno);
    return f;
}

std::string RegelLezer::alsTekst(std::string_view regel) const
{
    if (m_utf8 || isAscii(regel))
        return std::string(regel);
    return ansiNaarUtf8(regel);
}

int32_t RegelLezer::getal()
{
    const std::string_view regel = volgende();
    if (const std::optional<int32_t> n = probeerStrToInt(regel))
        return *n;
    controleerGelezen();
    return StrToInt(alsTekst(regel));  // throws, with the line's text as the program shows texts
}

namespace {

// The message for bytes that are not UTF-8 at `fout` of a UTF-8 file, naming the line as the reader
// counts them: CR LF, a lone CR and a lone LF each end one.
[[noreturn]] void utf8Fout(std::string_view data, size_t fout)
{
    size_t regel = 1;
    for (size_t i = 0; i < fout; ++i) {
        if (data[i] == '\n' || (data[i] == '\r' && (i + 1 >= data.size() || data[i + 1] != '\n')))
            ++regel;
    }
    throw EInOutError("Ongeldig lesbestand: regel " + std::to_string(regel) + " is geen geldige UTF-8-tekst");
}

} // namespace

void RegelLezer::gooiUtf8Fout() const { utf8Fout(m_data, m_fout); }

void controleerUtf8(const RegelLezer &lezer)
{
    if (!lezer.utf8())
        return;
    const size_t fout = eersteFouteUtf8(lezer.data());
    if (fout != std::string_view::npos)
        utf8Fout(lezer.data(), fout);
}

std::string leesBestand(const std::string &pad)
{
    std::unique_ptr<std::FILE, Sluiter> f = openVoorLezen(pad);
    std::string data;
    // A regular file is read straight into a string of its size; whatever else comes (a file that
    // grew meanwhile, a pipe) is appended piece by piece.
    struct stat st {};
    if (::fstat(::fileno(f.get()), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        data.resize(static_cast<size_t>(st.st_size));
        const size_t n = std::fread(data.data(), 1, data.size(), f.get());
        data.resize(n);
        if (n < static_cast<size_t>(st.st_size)) {
            if (std::ferror(f.get()))
                bestandsFout(errno ? errno : EIO);
            return data;
        }
    }
    char buf[1 << 16];
    for (;;) {
        const size_t n = std::fread(buf, 1, sizeof buf, f.get());
        data.append(buf, n);
        if (n < sizeof buf) {
            if (std::ferror(f.get()))
                bestandsFout(errno ? errno : EIO);
            break;
        }
    }
    return data;
}

} // namespace kw
