#include "ini_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace {

struct Lines {
    QStringList lines;
    QString newline = QStringLiteral("\n");
    bool endsWithNewline = true;
};

bool ReadLines(const QString& path, Lines& out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString text = QString::fromUtf8(file.readAll());
    if (text.contains(QLatin1String("\r\n")))
        out.newline = QStringLiteral("\r\n");
    out.endsWithNewline = text.isEmpty() || text.endsWith(QLatin1Char('\n'));
    out.lines = text.split(QLatin1Char('\n'));
    if (out.endsWithNewline)
        out.lines.removeLast();  // the empty piece after the final newline
    for (QString& line : out.lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return true;
}

// "[Setup]" -> "Setup"; empty for a line that is no section header.
QString SectionName(const QString& line)
{
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')))
        return {};
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    return close < 0 ? QString() : t.mid(1, close - 1).trimmed();
}

bool IsSectionHeader(const QString& line) { return line.trimmed().startsWith(QLatin1Char('[')); }

// Index of the key's line inside the section, or -1. sectionEnd is the index after the
// section's last non-empty line (where a new key is added), or -1 without the section.
int FindKey(const QStringList& lines, const QString& section, const QString& key, int* sectionEnd)
{
    bool inside = false;
    int found = -1;
    if (sectionEnd)
        *sectionEnd = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (IsSectionHeader(line)) {
            if (inside)
                break;
            inside = SectionName(line).compare(section, Qt::CaseInsensitive) == 0;
            if (inside && sectionEnd)
                *sectionEnd = i + 1;
            continue;
        }
        if (!inside)
            continue;
        if (!line.trimmed().isEmpty() && sectionEnd)
            *sectionEnd = i + 1;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && found < 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            found = i;
    }
    return found;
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
    const QString& line = file.lines[at];
    QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    // A value in quotes is read without them, as profile readers do.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2);
    return value.left(kMaxValueLength);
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
    Lines file;
    ReadLines(path_, file);  // a missing file is created
    const QString entry = key + QLatin1Char('=') + value;
    int sectionEnd = -1;
    const int at = FindKey(file.lines, section, key, &sectionEnd);
    if (at >= 0) {
        if (file.lines[at] == entry)
            return true;
        file.lines[at] = entry;
    } else if (sectionEnd >= 0) {
        file.lines.insert(sectionEnd, entry);
    } else {
        if (!file.lines.isEmpty() && !file.lines.constLast().trimmed().isEmpty())
            file.lines.append(QString());
        file.lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        file.lines.append(entry);
        file.endsWithNewline = true;
    }

    QString text = file.lines.join(file.newline);
    if (file.endsWithNewline)
        text += file.newline;
    // Whole or not at all: a failed write leaves the previous file.
    QSaveFile out(path_);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(text.toUtf8());
    return out.commit();
}
