/*
 * Writes the contributory statements as fixed-width text lines for two outside systems. Both line
 * builders walk the same table of statements, row by row and two columns to a row, pass over
 * negligible amounts and write an amount's size and sign separately. The lines are complete in
 * memory before a file is opened, and the message to the user counts them.
 */
#include "ledger/core/parameter_statements/statement_diskette.h"

#include "platform/code_page.h"
#include "platform/file_error.h"
#include "platform/private_files.h"
#include "platform/save_file.h"
#include "shared/core/dates.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/file_names.h"
#include "shared/core/text_format.h"

#include <QDir>
#include <cmath>

namespace morvel::ledger {

namespace {

// |value| in hundredths, an exact half to the even neighbour.
QString hundredths(double value, int digits) {
    // The sign is dropped here and written by the caller: 12.5 in 13 digits is "0000000001250". A
    // number longer than the width is not cut and would shift the rest of its line.
    return fixed_decimal_text(round_decimal(std::fabs(value) * 100, 0, DecimalRounding::HalfEven), 0)
        .rightJustified(digits, u'0');
}

// Tiny remainders of binary addition would otherwise each get a line of their own.
bool written(double value) { return std::fabs(value) > 0.001; }

// The column a value goes to: the liabilities' two columns follow the assets' two.
int balance_column(int row, int column) { return row <= 125 ? column : column + 2; }

struct Statement {
    QChar letter;
    int rows;
    const char* muzo_code;
    const char* aris_section;
};

// Rows run from 1 to the given count; 202 and 62 are also the highest rows in the contributory
// formulas, so a change of form must touch both places.
const Statement statements[] = {
    {u'R', 202, "99840040", "46/065000001300000"},
    {u'V', 62, "99860060", "46/067000001300000"},
    {u'P', 54, "99870070", "46/068000001300000"},
};

int written_column(QChar statement, int row, int column) {
    // Row 125 keeps columns 1 and 2, row 126 gets 3 and 4. The other statements keep their columns
    // on all rows.
    return statement == u'R' ? balance_column(row, column) : column;
}

void write_lines(const QString& path, const QStringList& lines) {
    SaveFile out(path);
    QByteArray bytes;
    for (const QString& line : lines) bytes += to_code_page(line, CodePage::Windows1250) + "\r\n";
    // The checks stop at the first failure, so commit is reached only after every byte has been
    // accepted.
    if (!open_private_for_writing(out) || out.write(bytes) != bytes.size() || !out.commit())
        throw FileError(QStringLiteral("Soubor %1 nelze zapsat: %2").arg(QDir::toNativeSeparators(path), out.errorString()));
}

} // namespace

QString ico8(const QString& ico) {
    // "1234" becomes "00001234"; a longer number stays whole and lengthens the lines.
    return ico.trimmed().rightJustified(8, u'0');
}

QString muzo_file_name(const QString& ico) {
    return ico_for_file_name(ico) + QStringLiteral(".10");
}

QStringList muzo_lines(const StatementValues& v, const DisketteRequest& r) {
    // Ends with the last day of the month and the month, "3006" for June, which makes 20
    // characters with an eight-character company number.
    const QString start = ico8(r.ico) + QStringLiteral("      N ") + zero_pad(days_in_month(r.month, r.year), 2) +
                          zero_pad(r.month, 2);
    QStringList lines;
    for (const Statement& s : statements)
        for (int row = 1; row <= s.rows; ++row) {
            // The annex is not tested for sum rows, so all its rows can go out.
            if (s.letter != u'P' && is_sum_row(s.letter, StatementLayout::Contributory, row)) continue;
            for (int column = 1; column <= 2; ++column) {
                const double value = v.value(s.letter, row, column);
                if (!written(value)) continue;
                // 20 characters of the start, 8 of code, 4 of row, 2 of column, 10 blanks, the
                // sign, 13 digits and 17 blanks make 75.
                lines << start + QString::fromLatin1(s.muzo_code) + zero_pad(row, 4) +
                             zero_pad(written_column(s.letter, row, column), 2) + spaces(10) +
                             (value < 0 ? u'-' : u'+') + hundredths(value, 13) + spaces(17);
            }
        }
    return lines;
}

QStringList aris_lines(const StatementValues& v, const DisketteRequest& r) {
    QStringList lines{QStringLiteral("45/") + ico8(r.ico) + QStringLiteral("700") + QString::number(r.year) +
                      zero_pad(r.month, 2) + QStringLiteral("00") + spaces(6)};
    for (const Statement& s : statements) {
        // Written even when none of the statement's values follow.
        lines << QString::fromLatin1(s.aris_section) + spaces(10);
        for (int row = 1; row <= s.rows; ++row)
            for (int column = 1; column <= 2; ++column) {
                const double value = v.value(s.letter, row, column);
                if (!written(value)) continue;
                // The sign stands after the digits here, with a blank for a positive amount: 7 + 4
                // + 4 + 12 + 1 = 28 characters.
                lines << QStringLiteral("47/0000") + zero_pad(row, 4) + zero_pad(written_column(s.letter, row, column), 4) +
                             hundredths(value, 12) + (value < 0 ? u'-' : u' ');
            }
    }
    return lines;
}

QString write_statement_diskette(DisketteSystem system, const QString& folder, const StatementValues& values,
                                 const DisketteRequest& request) {
    const QDir dir(folder);
    if (system == DisketteSystem::Muzo) {
        const QStringList lines = muzo_lines(values, request);
        write_lines(dir.filePath(muzo_file_name(request.ico)), lines);
        // Names the data file, so it is written only once that file is in place.
        write_lines(dir.filePath(QStringLiteral("jasuparm.fil")), {muzo_file_name(request.ico)});
        return QStringLiteral("Soubor je nahraný na disketě.\n\nPočet vět v souboru: %1\n\n"
                              "Údaje rezortního výkazu nákladů a výnosů přihrajete k stávajícím datům\n"
                              "volbou v modulu OBSLUŽNÉ.")
            .arg(lines.size());
    }
    const QStringList lines = aris_lines(values, request);
    write_lines(dir.filePath(ico_for_file_name(request.ico) + QStringLiteral(".001")), lines);
    // The count includes the header and the three section lines.
    return QStringLiteral("Soubor je nahraný na disketě.\n\nPočet vět v souboru: %1").arg(lines.size());
}

} // namespace morvel::ledger
