#include "service/core/ledger_files/journal_rows_file.h"

#include "platform/date_value.h"
#include "platform/store/database.h"
#include "service/core/ledger_files/oem_letters.h"
#include "shared/core/text_format.h"

#include <QDir>
#include <cmath>

namespace morvel::service {

namespace {

qint64 whole_or(const QString& text, qint64 fallback) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : fallback;
}

double decimal_or(const QString& text, double fallback) {
    QString t = text.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok ? value : fallback;
}

// Strictly between the limits, or within a thousandth of either.
bool within(double value, double from, double to) {
    return (value > from && value < to) || std::fabs(value - from) < 0.001 || std::fabs(value - to) < 0.001;
}

template <typename T> bool between(T value, T from, T to) { return value >= from && value <= to; }

QString text30(const QVariant& value) { return value.toString().left(30).leftJustified(30, u' '); }

} // namespace

qint64 date_number(const QString& text) {
    const QString t = text.trimmed().leftJustified(8, u'0');
    return t.mid(4, 4).toLongLong() * 10000 + t.mid(2, 2).toLongLong() * 100 + t.left(2).toLongLong();
}

JournalRowLimits journal_row_limits(const JournalRowLimitFields& f) {
    JournalRowLimits l;
    l.side = f.side == QLatin1String("MD")    ? JournalRowLimits::Side::Debit
             : f.side == QLatin1String("DAL") ? JournalRowLimits::Side::Credit
                                              : JournalRowLimits::Side::All;
    l.month_from = int(whole_or(f.month[0], l.month_from));
    l.month_to = int(whole_or(f.month[1], l.month_to));
    l.document_from = whole_or(f.document[0], l.document_from);
    l.document_to = whole_or(f.document[1], l.document_to);
    l.date_from = f.date[0].trimmed().isEmpty() ? l.date_from : date_number(f.date[0]);
    l.date_to = f.date[1].trimmed().isEmpty() ? l.date_to : date_number(f.date[1]);
    l.amount_from = decimal_or(f.amount[0], l.amount_from);
    l.amount_to = decimal_or(f.amount[1], l.amount_to);
    l.su_from = int(whole_or(f.su[0], l.su_from));
    l.su_to = int(whole_or(f.su[1], l.su_to));
    l.au_from = int(whole_or(f.au[0], l.au_from));
    l.au_to = int(whole_or(f.au[1], l.au_to));
    l.centre_from = int(whole_or(f.centre[0], l.centre_from));
    l.centre_to = int(whole_or(f.centre[1], l.centre_to));
    l.output_from = int(whole_or(f.output[0], l.output_from));
    l.output_to = int(whole_or(f.output[1], l.output_to));
    l.unit_from = whole_or(f.unit[0], l.unit_from);
    l.unit_to = whole_or(f.unit[1], l.unit_to);
    l.nj1_from = decimal_or(f.nj1[0], l.nj1_from);
    l.nj1_to = decimal_or(f.nj1[1], l.nj1_to);
    l.nj2_from = decimal_or(f.nj2[0], l.nj2_from);
    l.nj2_to = decimal_or(f.nj2[1], l.nj2_to);
    l.invoice_from = decimal_or(f.invoice[0], l.invoice_from);
    l.invoice_to = decimal_or(f.invoice[1], l.invoice_to);
    return l;
}

QStringList journal_row_lines(store::Database& db, int firm_year, const JournalRowLimits& l, int* count,
                              const ledger::RunProgress& progress) {
    const qint64 total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano")).toLongLong();
    store::Query q = db.query(QStringLiteral(
        "SELECT Rok_zuctovani, Mesic_zuctovani, Doklad, Datum_Zuctovani, Su, Au, St, Vykon, Kcs_MD, Kcs_Dal, Text, "
        "Kalk_jed, Nj1, Nj2, Cfa, A1, A2, A3, A4, Kcs FROM Uctovano ORDER BY Pocitadlo"));
    QStringList lines;
    int written = 0;
    qint64 position = 0;
    while (q.next()) {
        if (++position % 25 == 0) ledger::go_on(progress, position, total);
        if (q.value(0).toInt() != firm_year) continue;
        const double debit = q.value(8).toDouble(), credit = q.value(9).toDouble();
        if (l.side == JournalRowLimits::Side::Debit && debit == 0) continue;
        if (l.side == JournalRowLimits::Side::Credit && credit == 0) continue;
        const int month = q.value(1).toInt();
        const qint64 document = q.value(2).toLongLong();
        const DateValue date = DateValue::fromIso(q.value(3).toString());
        const QDate d = date.date();
        const qint64 date_key = date.isNull() ? 0 : d.year() * 10000 + d.month() * 100 + d.day();
        const int su = q.value(4).toInt(), au = q.value(5).toInt(), centre = q.value(6).toInt(),
                  output = q.value(7).toInt();
        const qint64 unit = q.value(11).toLongLong();
        const double nj1 = q.value(12).toDouble(), nj2 = q.value(13).toDouble(), invoice = q.value(14).toDouble();
        if (!between(month, l.month_from, l.month_to) || !between(document, l.document_from, l.document_to) ||
            !between(date_key, l.date_from, l.date_to) || !within(q.value(19).toDouble(), l.amount_from, l.amount_to) ||
            !between(su * 1000 + au, l.su_from * 1000 + l.au_from, l.su_to * 1000 + l.au_to) ||
            !between(centre, l.centre_from, l.centre_to) || !between(output, l.output_from, l.output_to) ||
            !between(unit, l.unit_from, l.unit_to) || !within(nj1, l.nj1_from, l.nj1_to) ||
            !within(nj2, l.nj2_from, l.nj2_to) || !within(invoice, l.invoice_from, l.invoice_to))
            continue;
        lines << zero_pad(month, 2) + zero_pad(document, 8) + zero_pad(date.isNull() ? 0 : d.day(), 2) +
                     zero_pad(date.isNull() ? 0 : d.month(), 2) + zero_pad(date.isNull() ? 0 : d.year(), 4) +
                     zero_pad(su, 3) + zero_pad(au, 3) + zero_pad(centre, 2) + zero_pad(output, 3) +
                     format_fixed_comma(15, 2, debit) + format_fixed_comma(15, 2, credit) + text30(q.value(10)) +
                     zero_pad(unit, 6) + format_fixed_comma(15, 3, nj1) + format_fixed_comma(15, 3, nj2);
        lines << format_fixed_comma(12, 0, invoice) + text30(q.value(15)) + text30(q.value(16)) + text30(q.value(17)) +
                     text30(q.value(18));
        ++written;
    }
    if (count) *count = written;
    return lines;
}

QString write_journal_rows_file(store::Database& db, const QString& ledger_folder, int firm_year,
                                const JournalRowLimits& limits, const ledger::RunProgress& progress) {
    int count = 0;
    const QStringList lines = journal_row_lines(db, firm_year, limits, &count, progress);
    write_text_file(QDir(ledger_folder).filePath(QStringLiteral("Uc_pol.txt")), lines, true);
    return QStringLiteral("Soubor UC_POL.TXT byl vytvořen ve složce %1.\nPočet zapsaných účtů: %2.")
        .arg(QDir::toNativeSeparators(QDir::cleanPath(ledger_folder)))
        .arg(count);
}

} // namespace morvel::service
