// IniFile: the program's configuration file, a profile file of [section] headers and
// key=value lines.
//
// A write replaces or adds only its own key line; every other line of the file (other
// sections, comments, keys this program never writes such as MODEL) stays as it was.
// Section and key names match without regard to case, as profile files do.
#pragma once

#include <QString>

class IniFile {
public:
    // Values longer than this are cut when read.
    static constexpr int kMaxValueLength = 255;

    IniFile();  // "Program.ini" in the working folder

    // The folder SetFile places its file in (the executable folder, or the user's
    // configuration folder for an installed copy).
    void setFolder(const QString& folder);
    // path := folder + name.
    void SetFile(const QString& name);
    QString path() const { return path_; }

    // Empty key: empty text without reading. Missing file, section or key: empty text.
    QString GetString(const QString& section, const QString& key) const;
    // Writes only when key and value are both non-empty and hold no line break; returns
    // whether the file was written.
    bool WriteString(const QString& section, const QString& key, const QString& value) const;

private:
    QString folder_;
    QString path_;
};
