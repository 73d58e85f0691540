/*
 * Fetches one setting at a time: the whole file is read into a string, scanned line by line for
 * the section and then the key, and the value or the default is copied into the caller's buffer.
 * Nothing is cached, so each request reads the file again and sees its current state. The scan
 * works on views into the text, which must stay unchanged until the value has been copied out.
 */
#include "platform/sys/SysProfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/sys/SysPath.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}


// The next line of the text (without its line end); advances past the line end.
std::string_view nextLine(std::string_view& text)
{
    size_t end = 0;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r')
        ++end;
    std::string_view line = text.substr(0, end);
    // A CR LF pair is taken as one line end. At least one byte goes from a text that is not empty,
    // which is what lets the caller's loop finish.
    if (end < text.size()) {
        if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            ++end;
        ++end;
    }
    text.remove_prefix(end);
    return line;
}

// The order matters: the NUL cut comes before the quotes, so a closing quote behind a NUL does not
// count. Blanks inside quotes survive, one pair is removed at most, and a lone quote stays.
std::string_view valueOf(std::string_view raw)
{
    std::string_view value = trimmed(raw);
    if (size_t nul = value.find('\0'); nul != std::string_view::npos)
        value = trimmed(value.substr(0, nul));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

// Needs a size of at least 1, since size - 1 is unsigned and would wrap at 0. "window" with size 4
// gives "win", a terminator and the result 3.
int32_t copyOut(std::string_view text, char* out, int32_t size)
{
    size_t count = text.size();
    if (count > static_cast<size_t>(size) - 1)
        count = static_cast<size_t>(size) - 1;
    std::memcpy(out, text.data(), count);
    out[count] = 0;
    return static_cast<int32_t>(count);
}

}  // namespace

bool sysProfileFind(std::string_view contents, std::string_view section, std::string_view key, std::string& value)
{
    if (contents.size() >= 3 && std::memcmp(contents.data(), "\xEF\xBB\xBF", 3) == 0)
        contents.remove_prefix(3);
    section = trimmed(section);
    key = trimmed(key);

    bool inSection = false;
    bool sectionSeen = false;
    while (!contents.empty()) {
        std::string_view line = trimmed(nextLine(contents));
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            if (inSection)
                return false;   // the first section of the name has ended without the key
            line.remove_prefix(1);
            // Text after the bracket is dropped, and a header without one runs to the end of the
            // line.
            if (size_t close = line.find(']'); close != std::string_view::npos)
                line = line.substr(0, close);
            inSection = !sectionSeen && sysEqualNoCase(trimmed(line), section);
            sectionSeen = sectionSeen || inSection;
            continue;
        }
        if (!inSection)
            continue;
        // The first '=' divides the line, so "a=b=c" gives key "a" and value "b=c".
        size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        if (sysEqualNoCase(trimmed(line.substr(0, equals)), key)) {
            value.assign(valueOf(line.substr(equals + 1)));
            return true;
        }
    }
    return false;
}

bool sysReadProfileFile(const std::string& fileName, std::string& contents)
{
    contents.clear();
    std::string posix;
    if (fileName.empty() || sysToPosixPath(fileName, posix) != 0)
        return false;
    // O_NONBLOCK keeps the open from waiting for a writer when the path names a pipe; the check on
    // the open descriptor then turns the pipe away.
    int fd = open(posix.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > static_cast<off_t>(kSysProfileMaxBytes)) {
        close(fd);
        return false;
    }
    // The size may change while it is read: read at most one byte past the cap to notice a file that grew.
    std::string bytes(kSysProfileMaxBytes + 1, '\0');
    size_t got = 0;
    bool ok = true;
    while (got < bytes.size()) {
        ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
        // A signal can interrupt the read before any byte arrives; that is no failure, so it is
        // tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    // Exactly 65536 bytes pass; byte 65537 shows that the file outgrew the cap, and it is refused
    // whole instead of being cut.
    if (!ok || got > kSysProfileMaxBytes)
        return false;
    bytes.resize(got);
    contents = std::move(bytes);
    return true;
}

int32_t sysGetProfileString(const std::string& fileName, const char* section, const char* key,
                            const char* defaultValue, char* out, int32_t size)
{
    if (out == nullptr || size < 1)
        return 0;
    std::string contents, value;
    if (section != nullptr && key != nullptr && sysReadProfileFile(fileName, contents) &&
        sysProfileFind(contents, section, key, value))
        return copyOut(value, out, size);
    // Leading blanks and quotes of the default are kept, unlike those of a value from the file.
    std::string_view fallback = defaultValue ? defaultValue : "";
    while (!fallback.empty() && isBlank(fallback.back()))
        fallback.remove_suffix(1);
    return copyOut(fallback, out, size);
}
