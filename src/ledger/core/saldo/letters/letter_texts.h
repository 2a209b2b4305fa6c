#pragma once
#include <QString>
#include <array>

namespace morvel::ledger {

// The three letters to partners whose opening and closing lines the user writes.
enum class LetterKind { Confirmation, Reminder, Offset };

// Ten lines of up to 70 characters: 1-5 open the letter ("Uvozující text"), 6-10 close it
// ("Ukončující text").
using LetterTexts = std::array<QString, 10>;
inline constexpr int letter_line_length = 70;

// "Ods_pohl.idx", "Upominky.idx" or "zapocet.idx".
QString letter_text_file_name(LetterKind kind);
// The lines a missing file is made with, each of the full 70 characters.
LetterTexts default_letter_texts(LetterKind kind);

// The lines of the firm's file in `ledger_folder` without their trailing blanks; a missing file
// reads as the defaults and stays missing. Throws FileError when the file cannot be read or is
// shorter than its record.
LetterTexts read_letter_texts(const QString& ledger_folder, LetterKind kind);
// Writes the lines (each cut to 70 characters) as the file's one record, under a temporary name
// renamed into place; throws FileError.
void write_letter_texts(const QString& ledger_folder, LetterKind kind, const LetterTexts& lines);

} // namespace morvel::ledger
