// Program.ini is handled as bytes, never decoded as a whole: a comment, a MODEL or a folder
// written in another encoding (Latin-1, say) survives a run byte for byte. Only the key
// lines this program writes are ever changed, and only when their value changes.
#include "ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArrayList>
#include <QDir>
#include <QSaveFile>
#include <cctype>
#include <cerrno>

#include "gui/common/native_path.h"

namespace {

using dpmr::gui::NativePath;
using dpmr::gui::PathFromNative;

struct Lines {
    QByteArrayList lines;
    QByteArray newline = "\n";
    bool endsWithNewline = true;
};

// Reads a regular file (or a link to one) whole. A FIFO, a device or anything else is not
// read: opening it could wait for ever, as could reading it.
bool ReadFileBytes(const QString& path, QByteArray& out)
{
    const std::string name = NativePath(path);
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    while (ok) {
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        out.append(buffer, static_cast<qsizetype>(n));
    }
    ::close(fd);
    return ok;
}

bool ReadLines(const QString& path, Lines& out)
{
    QByteArray text;
    if (!ReadFileBytes(path, text))
        return false;
    if (text.contains("\r\n"))
        out.newline = "\r\n";
    out.endsWithNewline = text.isEmpty() || text.endsWith('\n');
    out.lines = text.split('\n');
    if (out.endsWithNewline)
        out.lines.removeLast();  // the empty piece after the final newline
    for (QByteArray& line : out.lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return true;
}

bool SameName(const QByteArray& bytes, const QString& name)
{
    return QString::fromLatin1(bytes.trimmed()).compare(name, Qt::CaseInsensitive) == 0;
}

bool IsSectionHeader(const QByteArray& line) { return line.trimmed().startsWith('['); }

// "[Setup]" -> "Setup"; empty for a line that is no section header.
QByteArray SectionName(const QByteArray& line)
{
    const QByteArray t = line.trimmed();
    if (t.size() < 2 || !t.startsWith('['))
        return {};
    const qsizetype close = t.indexOf(']');
    return close < 0 ? QByteArray() : t.mid(1, close - 1);
}

// Index of the key's line inside the section, or -1. sectionEnd is the index after the
// section's last non-empty line (where a new key is added), or -1 without the section.
int FindKey(const QByteArrayList& lines, const QString& section, const QString& key, int* sectionEnd)
{
    bool inside = false;
    int found = -1;
    if (sectionEnd)
        *sectionEnd = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (IsSectionHeader(line)) {
            if (inside)
                break;
            inside = SameName(SectionName(line), section);
            if (inside && sectionEnd)
                *sectionEnd = i + 1;
            continue;
        }
        if (!inside)
            continue;
        if (!line.trimmed().isEmpty() && sectionEnd)
            *sectionEnd = i + 1;
        const qsizetype eq = line.indexOf('=');
        if (eq > 0 && found < 0 && SameName(line.left(eq), key))
            found = i;
    }
    return found;
}

// A key line split so that its value can be replaced while the rest stays as written:
// "COM = \"COM3\" " is prefix "COM = \"", value "COM3", suffix "\" ".
struct KeyLine {
    QByteArray prefix;
    QByteArray value;
    QByteArray suffix;
};

KeyLine SplitKeyLine(const QByteArray& line)
{
    qsizetype begin = line.indexOf('=') + 1;
    qsizetype end = line.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(line[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(line[end - 1])))
        --end;
    // A value in quotes is read without them, as profile readers do.
    if (end - begin >= 2 && line[begin] == '"' && line[end - 1] == '"') {
        ++begin;
        --end;
    }
    return {line.left(begin), line.mid(begin, end - begin), line.mid(end)};
}

enum class Kind { Missing, Regular, Other };

// What the path names; a link counts as what it leads to.
Kind KindOf(const QString& path)
{
    struct stat info {};
    if (::stat(NativePath(path).c_str(), &info) != 0)
        return errno == ENOENT ? Kind::Missing : Kind::Other;
    return S_ISREG(info.st_mode) ? Kind::Regular : Kind::Other;
}

}  // namespace

IniFile::IniFile() : path_(QStringLiteral("Program.ini")) {}

void IniFile::setFolder(const QString& folder) { folder_ = folder; }

void IniFile::SetFile(const QString& name)
{
    path_ = folder_.isEmpty() ? name : QDir(folder_).filePath(name);
}

QString IniFile::GetString(const QString& section, const QString& key) const
{
    if (key.isEmpty())
        return {};
    Lines file;
    if (!ReadLines(path_, file))
        return {};
    const int at = FindKey(file.lines, section, key, nullptr);
    if (at < 0)
        return {};
    return PathFromNative(SplitKeyLine(file.lines[at]).value).left(kMaxValueLength);
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value) const
{
    if (key.isEmpty() || value.isEmpty())
        return false;
    // A line break would end the line early and let the rest of a value (a folder named
    // with one, say) pose as another key such as COM.
    const auto breaksLine = [](const QString& text) {
        return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    };
    if (breaksLine(key) || breaksLine(value))
        return false;
    // Only a regular file is replaced: a FIFO or a device named Program.ini stays what it
    // is, and a file that cannot be read is not replaced by one that lacks its other lines.
    Lines file;
    switch (KindOf(path_)) {
    case Kind::Other:
        return false;
    case Kind::Regular:
        if (!ReadLines(path_, file))
            return false;
        break;
    case Kind::Missing:
        break;
    }
    const std::string bytes = NativePath(value);
    const QByteArray newValue(bytes.data(), static_cast<qsizetype>(bytes.size()));
    int sectionEnd = -1;
    const int at = FindKey(file.lines, section, key, &sectionEnd);
    if (at >= 0) {
        KeyLine line = SplitKeyLine(file.lines[at]);
        if (line.value == newValue)
            return true;  // as written, quotes and spaces included
        file.lines[at] = line.prefix + newValue + line.suffix;
    } else {
        const QByteArray entry = NativePath(key).c_str() + QByteArray("=") + newValue;
        if (sectionEnd >= 0) {
            file.lines.insert(sectionEnd, entry);
        } else {
            if (!file.lines.isEmpty() && !file.lines.constLast().trimmed().isEmpty())
                file.lines.append(QByteArray());
            file.lines.append('[' + QByteArray(NativePath(section).c_str()) + ']');
            file.lines.append(entry);
            file.endsWithNewline = true;
        }
    }

    QByteArray text = file.lines.join(file.newline);
    if (file.endsWithNewline)
        text += file.newline;
    // Whole or not at all: a failed write leaves the previous file.
    QSaveFile out(path_);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(text);
    return out.commit();
}
