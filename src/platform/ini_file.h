#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace morvel {

// An ini file with the semantics of a Windows profile file: "[Section]" lines and "key=value"
// lines, names matched without regard to case, the first section and the first key of a name
// win, names and values are trimmed, lines starting with ";" are comments. Writing changes only
// the one line it needs (a missing key goes to the end of its section, a missing section to the
// end of the file) and keeps every other line, comment and the line ending of the file.
// Files are UTF-8; a file that is not valid UTF-8 is read as windows-1250 (older settings).
// A value cannot hold a line break: line breaks written into it are dropped, so a value can
// never add a key or a section.
class IniDocument {
public:
    // A missing or unreadable file gives an empty document.
    static IniDocument load(const QString& path);
    // For a change: a file that exists but cannot be read throws FileError, so it is not lost.
    static IniDocument load_for_update(const QString& path);
    static IniDocument parse(const QString& text);

    QString text() const;
    QByteArray bytes() const;  // the file's contents as save() writes them
    std::optional<QString> value(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& default_value) const;
    QStringList section_names() const;
    QStringList keys(const QString& section) const;  // in file order, first occurrence of each

    void set_value(const QString& section, const QString& key, const QString& value);
    bool remove_key(const QString& section, const QString& key);
    bool remove_section(const QString& section);

    // Under a temporary name, then renamed over `path`; throws FileError (Czech message).
    void save(const QString& path) const;

private:
    qsizetype find_section(const QString& section) const;  // line of the header, -1 when none
    qsizetype section_end(qsizetype header) const;          // line after the section's last line
    qsizetype find_key(qsizetype header, const QString& key) const;

    QStringList lines_;
    QString line_end_ = QStringLiteral("\n");
    bool byte_order_mark_ = false;
};

// A read-modify-write of one ini file under a lock file beside it ("<name>.lock"), so that programs
// writing the same file at once do not lose each other's values. `change` edits the document and
// says whether it changed anything; only then is the file saved. A writer waits for the one
// before it. Throws FileError (Czech) when the file cannot be read, written or locked.
void update_ini(const QString& path, const std::function<bool(IniDocument&)>& change);

// One-shot operations: each opens the file, does one thing and closes it.
constexpr int kIniValueLimit = 2047;  // a single value read is cut after this many characters
QString read_ini_value(const QString& path, const QString& section, const QString& key,
                       const QString& default_value);
void write_ini_value(const QString& path, const QString& section, const QString& key, const QString& value);
void remove_ini_key(const QString& path, const QString& section, const QString& key);
void remove_ini_section(const QString& path, const QString& section);
QStringList ini_section_names(const QString& path);
QStringList ini_section_keys(const QString& path, const QString& section);

} // namespace morvel
