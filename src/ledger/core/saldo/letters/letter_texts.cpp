/*
 * Keeps the ten user-written lines of each letter kind in one fixed-size record per file in the
 * ledger folder. Reading and writing find the file through the same path_of and use the same slot
 * offsets, so the two must change together. Lines are padded or cut to the slot in the file, while
 * readers get them without trailing blanks.
 */
#include "ledger/core/saldo/letters/letter_texts.h"

#include "platform/binary_record.h"
#include "platform/file_error.h"
#include "platform/path_resolver.h"
#include "shared/core/text_format.h"

#include <QFile>
#include <QFileInfo>

namespace morvel::ledger {

namespace {

// A slot is one byte longer than its text: line i starts at i * 71 and the whole record is 710
// bytes.
constexpr int kSlot = 1 + letter_line_length;
constexpr int kRecordSize = 10 * kSlot;

QString path_of(const QString& ledger_folder, LetterKind kind) {
    const QString name = letter_text_file_name(kind);
    const QString found = find_entry(ledger_folder, name);
    // An entry found in the folder wins; otherwise the plain name gives the path, so a first save
    // has somewhere to write.
    return found.isEmpty() ? ledger_folder + QLatin1Char('/') + name : found;
}

// Expects a text of exactly 26 characters: 22 + 26 + 22 fills the 70 of a line. The blanks inside
// the default texts are there to reach that length.
QString centred(const char* text) {
    return spaces(22) + QString::fromUtf8(text) + spaces(22);
}

QString without_trailing_blanks(QString line) {
    while (line.endsWith(QLatin1Char(' '))) line.chop(1);
    return line;
}

} // namespace

QString letter_text_file_name(LetterKind kind) {
    switch (kind) {
    case LetterKind::Confirmation: return QStringLiteral("Ods_pohl.idx");
    case LetterKind::Reminder: return QStringLiteral("Upominky.idx");
    case LetterKind::Offset: return QStringLiteral("zapocet.idx");
    }
    return {};
}

LetterTexts default_letter_texts(LetterKind kind) {
    LetterTexts lines;
    lines.fill(spaces(letter_line_length));
    if (kind == LetterKind::Confirmation) return lines;
    lines[1] = centred("    Zde zadejte text,     ");
    lines[2] = centred("  který se bude tisknout  ");
    lines[3] = centred("  v úvodní části sestavy. ");
    lines[6] = centred("   Zde zadejte text,      ");
    lines[7] = centred(" který se bude tisknout   ");
    lines[8] = centred("v závěrečné části sestavy.");
    return lines;
}

LetterTexts read_letter_texts(const QString& ledger_folder, LetterKind kind) {
    const QString path = path_of(ledger_folder, kind);
    // Only a saving writes the file: a letter only looked at leaves a year without one, which its
    // year end then carries from the year before.
    if (!QFileInfo::exists(path)) {
        LetterTexts lines = default_letter_texts(kind);
        for (QString& line : lines) line = without_trailing_blanks(line);
        return lines;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Soubor %1 nelze přečíst: %2").arg(path, file.errorString()));
    // Bytes beyond the first record are ignored; fewer than 710 count as a damaged file.
    const QByteArray bytes = file.read(kRecordSize);
    if (bytes.size() < kRecordSize)
        throw FileError(QStringLiteral("Soubor %1 je poškozený: je kratší než jeho záznam.").arg(path));
    const BinaryRecord record = BinaryRecord::from_bytes(bytes, kRecordSize);
    LetterTexts lines;
    for (int i = 0; i < 10; ++i) lines[i] = without_trailing_blanks(record.string_at(i * kSlot, letter_line_length));
    return lines;
}

void write_letter_texts(const QString& ledger_folder, LetterKind kind, const LetterTexts& lines) {
    BinaryRecord record(kRecordSize);
    for (int i = 0; i < 10; ++i) record.set_string(i * kSlot, letter_line_length, lines[i].left(letter_line_length));
    record.save(path_of(ledger_folder, kind));
}

} // namespace morvel::ledger
