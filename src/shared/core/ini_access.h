#pragma once
#include <QString>


namespace morvel {

// Settings files of the suite. Every call opens the file, does one read or write and closes it,
// so another program sees a written value at once. Section and key names match without regard
// to case. Reads never fail: a missing file, section or key, or a number that does not read,
// gives the default. A write that cannot be done throws FileError and writes nothing.

QString read_ini_string(const QString& file, const QString& section, const QString& key,
                        const QString& default_value);
// Decimal text or hexadecimal with "0x" ("0x1F" is 31); anything else gives the default.
int read_ini_integer(const QString& file, const QString& section, const QString& key, int default_value);
// True for any integer other than 0, false for 0, the default for anything else.
bool read_ini_bool(const QString& file, const QString& section, const QString& key, bool default_value);

void write_ini_string(const QString& file, const QString& section, const QString& key, const QString& text);
void write_ini_integer(const QString& file, const QString& section, const QString& key, int value);
void write_ini_bool(const QString& file, const QString& section, const QString& key, bool value);

// Multi-line text in one value: every line break is stored as the eleven characters "\linebreak".
// Whole values are kept (no cut after 2047 characters).
void memo_text_to_ini(const QString& file, const QString& section, const QString& key, const QString& text);
QString memo_text_from_ini(const QString& file, const QString& section, const QString& key);

// The ledger's per-firm file data_root/<firm>/Ucet/Firma.ini of the current firm. Without an open
// firm a read gives the default and a write throws ActionError.
QString firm_ini_path();
QString read_firm_ini(const QString& section, const QString& key, const QString& default_value);
void write_firm_ini(const QString& section, const QString& key, const QString& text);

// The current firm's Data.ini (module_state().data_ini_path), same rules.
QString read_data_ini(const QString& section, const QString& key, const QString& default_value);
void write_data_ini(const QString& section, const QString& key, const QString& text);

} // namespace morvel
