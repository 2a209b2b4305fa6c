#pragma once
#include <QString>
#include <vector>

namespace morvel {

// One entry of a code list ("<templates>/<list>.cis": key;description per line, UTF-8).
struct CodeEntry {
    QString klic;   // key, at most 100 characters
    QString popis;  // description, at most 255 characters
};

// The file of a code list in the templates folder (found without regard to case).
QString code_list_path(const QString& list);

// The entries as the picker shows them: items separated by ";" only, an item may be quoted (then
// it may hold ";"), lines with fewer than two items skipped, further items ignored.
// Throws ActionError "Soubor nebyl nalezen: <file>" when the file is missing.
std::vector<CodeEntry> load_code_list_file(const QString& path);

// The description of a key (letters A-Z compared without case): everything after the first ";"
// of the first matching line; empty when the file or the key is missing.
QString code_description(const QString& list, const QString& key);

// The picker's filters: with both empty every entry passes; else an entry passes when its key
// contains the key filter or its description contains the description filter (any case).
bool code_filter_accepts(const CodeEntry& entry, const QString& key_filter, const QString& description_filter);

} // namespace morvel
