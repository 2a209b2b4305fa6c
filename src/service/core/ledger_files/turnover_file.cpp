#include "service/core/ledger_files/turnover_file.h"

#include "platform/store/database.h"
#include "service/core/ledger_files/oem_letters.h"
#include "shared/core/text_format.h"

#include <QDir>
#include <array>

namespace morvel::service {

namespace {

struct KeySums {
    QString key;
    std::array<double, 13> debit{}, credit{};
};

QString sums_line(const std::array<double, 13>& sums) {
    QString line;
    for (const double s : sums) line += format_fixed_comma(15, 2, s);
    return line;
}

} // namespace

QString turnover_file_name(int firm_year) {
    return QStringLiteral("Obraty%1.txt").arg(zero_pad(firm_year % 100, 2));
}

QStringList turnover_lines(store::Database& db, int firm_year, const ledger::RunProgress& progress) {
    const qint64 total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano")).toLongLong();
    store::Query q = db.query(QStringLiteral("SELECT Su, Au, St, Rok_zuctovani, Mesic_zuctovani, Kcs_MD, Kcs_Dal FROM "
                                             "Uctovano ORDER BY Su, Au, St, Rok_zuctovani, Mesic_zuctovani, Doklad, Pocitadlo"));
    QStringList lines;
    KeySums current;
    current.key = zero_pad(0, 3) + zero_pad(0, 3) + zero_pad(0, 2);
    bool first = true;
    const auto flush = [&] {
        lines << current.key << sums_line(current.debit) << sums_line(current.credit);
    };
    qint64 position = 0;
    while (q.next()) {
        const QString key = zero_pad(q.value(0).toInt(), 3) + zero_pad(q.value(1).toInt(), 3) + zero_pad(q.value(2).toInt(), 2);
        if (first) {
            current.key = key;
            first = false;
        } else if (key != current.key) {
            flush();
            current = KeySums{key, {}, {}};
        }
        const int month = q.value(3).toInt() < firm_year ? 0 : q.value(4).toInt();
        if (month >= 0 && month <= 12) {
            current.debit[month] += q.value(5).toDouble();
            current.credit[month] += q.value(6).toDouble();
        }
        if (++position % 25 == 0) ledger::go_on(progress, position, total);
    }
    flush();
    return lines;
}

QString write_turnover_file(store::Database& db, const QString& ledger_folder, int firm_year,
                            const ledger::RunProgress& progress) {
    const QString name = turnover_file_name(firm_year);
    write_text_file(QDir(ledger_folder).filePath(name), turnover_lines(db, firm_year, progress), false);
    return QStringLiteral("Textový  soubor  \"%1\"  s  obraty  účtů\nje  vytvořen  v  adresáři  \"%2\".")
        .arg(name.toUpper(), QDir::toNativeSeparators(QDir::cleanPath(ledger_folder)));
}

} // namespace morvel::service
