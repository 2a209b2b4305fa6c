/*
 * Writes the journal rows of a month range as fixed-width text and totals them per account in the
 * same pass, so the check turnovers cover exactly the rows in the file. gordic_export builds
 * everything in memory: a file line, a document line whenever year, month or document changes, and
 * a line per row. save_gordic_export then puts the encoded bytes on disk, and
 * gordic_turnover_sources turns the totals into a report dataset.
 */
#include "ledger/core/outputs/gordic_export.h"

#include "platform/code_page.h"
#include "platform/file_error.h"
#include "platform/private_files.h"
#include "platform/report/dataset.h"
#include "platform/save_file.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <QDir>

#include <cmath>
#include <map>

namespace morvel::ledger {

namespace {

QString zero_filled(qint64 value, int width) { return zero_pad(value, width); }
QString zero_filled(const QString& text, int width) { return pad_left_char(text.trimmed(), width, QLatin1Char('0')); }

// Fills up with blanks only; a text already longer than length is not cut.
QString padded_line(const QString& text, int length) { return text.leftJustified(length, QLatin1Char(' ')); }

// Carries the sign that gordic_amount drops; zero gets a blank like a positive amount.
QString amount_sign(double x) { return x < 0 ? QStringLiteral("-") : QStringLiteral(" "); }

QString two_digit(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

struct AccountSums {
    AmountSum debit, credit;
};

} // namespace

QString gordic_amount(double x) {
    // The point is taken out of the two-decimal text, which gives whole hundredths without
    // multiplying a binary fraction: -12.5 becomes "12.50", then 1250, then 18 digits ending in
    // 1250.
    const qint64 hundredths = fixed_decimal_text(std::fabs(x), 2).remove(QLatin1Char('.')).toLongLong();
    return zero_pad(hundredths, 18);
}

QString gordic_file_name(const QDateTime& now) {
    return QStringLiteral("56Gg_") + now.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".txt");
}

QString gordic_subject(int month_from, int year, const QDateTime& now, const QString& firm_ico) {
    // Month 0, the opening states, is shown as month 01.
    return QStringLiteral("WinUCR21 %1/%2 %3 %4 %5")
        .arg(two_digit(month_from == 0 ? 1 : month_from))
        .arg(year)
        .arg(now.date().toString(QStringLiteral("d.M.yyyy")), now.time().toString(QStringLiteral("HH:mm:ss")),
             zero_filled(firm_ico, 8));
}

GordicExport gordic_export(store::Database& ledger, int year, const GordicEntries& e, const QDate& today) {
    QString where = QStringLiteral("(Rok_zuctovani = ? AND Mesic_zuctovani BETWEEN ? AND ?)");
    QVariantList params{year, e.month_from, e.month_to};
    if (e.opening_balances) {
        where += QStringLiteral(" OR (Rok_zuctovani = ? AND Mesic_zuctovani = 0) OR Rok_zuctovani < ?");
        params << year << year;
    }
    // The sort brings the rows of one document together; the loop below starts a document line on
    // each change and would repeat it for scattered rows.
    store::Query q = ledger.query(QStringLiteral("SELECT Rok_zuctovani, Mesic_zuctovani, Doklad, Datum_Zuctovani, Su, Au, "
                                                 "Kcs_MD, Kcs_Dal FROM Uctovano WHERE %1 "
                                                 "ORDER BY Rok_zuctovani, Mesic_zuctovani, Doklad, Pocitadlo")
                                      .arg(where),
                                  params);
    QStringList lines;
    lines << padded_line(QStringLiteral("5/@") + zero_filled(e.processing_ico, 8) + QStringLiteral("00") + two_digit(today.month()) +
                         QStringLiteral("000P340"),
                     64);
    std::map<std::pair<int, int>, AccountSums> sums;
    bool first = true;
    qint64 last_year = 0, last_month = 0, last_document = 0;
    while (q.next()) {
        const qint64 row_year = q.value(0).toLongLong();
        const qint64 month = q.value(1).toLongLong();
        const qint64 document = q.value(2).toLongLong();
        // The flag forces a document line for the first row, whose values may all be zero like the
        // starting ones.
        if (first || row_year != last_year || month != last_month || document != last_document) {
            // Opening rows, from month 0 or an earlier year, carry 0101 where a row of March
            // carries 0300. The year written is the one of the export, not the one of the row.
            const bool opening = row_year < year || month == 0;
            lines << padded_line(QStringLiteral("6/@") + zero_filled(e.accounting_ico, 8) +
                                 (opening ? QStringLiteral("0101") : two_digit(int(month)) + QStringLiteral("00")) +
                                 QStringLiteral(" ") + e.input_identifier + QStringLiteral(" ") + QString::number(year),
                             64);
            first = false;
            last_year = row_year;
            last_month = month;
            last_document = document;
        }
        // Takes the day from a date text such as 2025-03-05, where it starts at position 8; an
        // empty date gives 00.
        const int day = q.value(3).toString().mid(8, 2).toInt();
        const int su = q.value(4).toInt();
        const int au = q.value(5).toInt();
        const double debit = q.value(6).toDouble();
        const double credit = q.value(7).toDouble();
        // The fields add up to 109 characters when each fits its width, and two blanks fill the
        // line to 111. Changing one width moves every field after it.
        lines << padded_line(QStringLiteral("G/@") + two_digit(day) + zero_filled(document, 9) + QStringLiteral("000") + zero_filled(su, 3) +
                             zero_filled(au, 4) + QStringLiteral("00") + QStringLiteral("000000") + QStringLiteral("0000") +
                             QStringLiteral("000") + QStringLiteral("000000000") + QStringLiteral("0000000000") +
                             QStringLiteral("0000000000000") + gordic_amount(debit) + amount_sign(debit) +
                             gordic_amount(credit) + amount_sign(credit),
                         111);
        AccountSums& s = sums[{su, au}];
        s.debit.add(debit);
        s.credit.add(credit);
    }
    GordicExport out;
    for (const QString& line : lines) out.bytes += to_code_page(line, CodePage::Windows1250) + "\r\n";
    // Counts the header lines too, so a journal with no matching rows still gives 1.
    out.lines = int(lines.size());
    for (const auto& [account, s] : sums) out.turnovers.push_back({account.first, account.second, s.debit.value(), s.credit.value()});
    return out;
}

QString save_gordic_export(const QString& folder, const QString& file_name, const GordicExport& exported) {
    require_private_folder(folder);
    const QString path = QDir(folder).filePath(file_name);
    SaveFile out(path);
    // Each step runs only if the one before succeeded, so commit() is not reached after a failed
    // or short write.
    if (!open_private_for_writing(out) || out.write(exported.bytes) != exported.bytes.size() || !out.commit())
        throw FileError(QStringLiteral("Soubor %1 nelze zapsat: %2").arg(QDir::toNativeSeparators(path), out.errorString()));
    return path;
}

report::DataSources gordic_turnover_sources(const std::vector<GordicTurnover>& turnovers, const QString& firm, int year) {
    auto ds = std::make_shared<report::MemoryDataset>(
        QStringList{QStringLiteral("SU"), QStringLiteral("AU"), QStringLiteral("MD"), QStringLiteral("DAL")});
    for (const GordicTurnover& t : turnovers) ds->add_row({t.su, t.au, t.debit, t.credit});
    report::DataSources sources;
    sources.add(QStringLiteral("obraty"), ds);
    sources.set(QStringLiteral("firma"), firm).set(QStringLiteral("roro"), year);
    return sources;
}

} // namespace morvel::ledger
