#include "invoicing/core/posting/accounting_document.h"

#include "platform/date_value.h"
#include "platform/report/report_builder.h"
#include "shared/core/text_format.h"

#include <QDateTime>

namespace morvel::invoicing {

namespace {

// A code of the account column, or its mark for 0.
std::function<QString(const QVariant&)> code(const QString& before, int width, const QString& zero) {
    return [before, width, zero](const QVariant& v) {
        const int value = v.toInt();
        return value == 0 ? zero : before + zero_pad(value, width);
    };
}

QString side_amount(const QVariant& v) {
    const double amount = v.toDouble();
    return amount == 0 ? QStringLiteral("...     ") : format_grouped(amount);
}

} // namespace

QString posting_title_line(const QString& document_number) {
    return QStringLiteral("ÚČETNÍ  DOKLAD  č.  ") + document_number;
}

QString posting_month_line(int month, int year) {
    return QStringLiteral("Zúčtováno  v  měsíci  %1/%2").arg(month).arg(year);
}

report::Report accounting_document_report(const ledger::FirmSetup& firm, int year, const QString& title_line,
                                          const QString& month_line) {
    const QDateTime now = QDateTime::currentDateTime();
    report::ReportBuilder b(QStringLiteral("TForm9"), QStringLiteral("účetní doklad"));
    b.margins(10, 10, 10, 10);
    b.master(QStringLiteral("doklad"));
    b.title(34)
        .text(firm.adr1, 0, 0, 100, 5)
        .bold()
        .text(firm.adr2, 0, 5, 100, 5)
        .text(firm.adr3, 0, 10, 100, 5)
        .text(QStringLiteral("IČ ") + firm.ico, 0, 15, 100, 5)
        .text(QStringLiteral("Datum: ") + now.date().toString(QStringLiteral("d.M.yyyy")), 130, 0, 60, 5)
        .text(QStringLiteral("Čas: ") + now.time().toString(QStringLiteral("H:mm")), 130, 5, 60, 5)
        .text(QStringLiteral("Rok: %1").arg(year), 130, 10, 60, 5)
        .text(title_line, 0, 24, 190, 8)
        .size(14)
        .bold()
        .center();
    b.column_header(11)
        .text(QStringLiteral("SU / AU  st  výkon"), 0, 0, 40, 5)
        .bold()
        .text(QStringLiteral("z ú č t o v á n o "), 40, 0, 60, 5)
        .bold()
        .center()
        .text(QStringLiteral("Kč Má dáti"), 40, 5, 30, 5)
        .bold()
        .right()
        .text(QStringLiteral("Kč Dal"), 70, 5, 30, 5)
        .bold()
        .right()
        .text(QStringLiteral("t e x t"), 104, 5, 60, 5)
        .bold()
        .text(QStringLiteral("číslo"), 165, 0, 25, 5)
        .bold()
        .right()
        .text(QStringLiteral("faktury"), 165, 5, 25, 5)
        .bold()
        .right();
    b.detail(5)
        .field(QStringLiteral("Su"), 0, 0, 8, 5)
        .formatter(code({}, 3, QStringLiteral("...")))
        .field(QStringLiteral("Au"), 8, 0, 10, 5)
        .formatter(code(QStringLiteral("/"), 3, QStringLiteral(" ...")))
        .field(QStringLiteral("St"), 18, 0, 8, 5)
        .formatter(code(QStringLiteral("-"), 2, {}))
        .field(QStringLiteral("Vykon"), 27, 0, 10, 5)
        .formatter(code({}, 3, {}))
        .field(QStringLiteral("Kcs_MD"), 40, 0, 30, 5)
        .formatter(side_amount)
        .right()
        .field(QStringLiteral("Kcs_Dal"), 70, 0, 30, 5)
        .formatter(side_amount)
        .right()
        .field(QStringLiteral("Text"), 104, 0, 60, 5)
        .field(QStringLiteral("Cfa"), 165, 0, 25, 5)
        .formatter([](const QVariant& v) {
            const double number = v.toDouble();
            return number == 0 ? QStringLiteral("...") : QString::number(number, 'f', 0);
        })
        .right();
    b.summary(40)
        .line(40, 1, 100, 1)
        .text(QStringLiteral("Součet:"), 0, 2, 40, 5)
        .bold()
        .field(QStringLiteral("SUM(Kcs_MD)"), 40, 2, 30, 5)
        .format(QStringLiteral("# ##0.00"))
        .right()
        .bold()
        .field(QStringLiteral("SUM(Kcs_Dal)"), 70, 2, 30, 5)
        .format(QStringLiteral("# ##0.00"))
        .right()
        .bold()
        .text(QStringLiteral("Zúčtováno dne: "), 0, 10, 42, 5)
        .field(QStringLiteral("Datum_Zuctovani"), 42, 10, 40, 5)
        .formatter([](const QVariant& v) { return v.toDate().toString(QStringLiteral("d.M.yyyy")); })
        .text(month_line, 0, 16, 100, 5)
        .text(QStringLiteral("Zúčtoval:"), 0, 28, 30, 5)
        .line(30, 33, 90, 33)
        .text(QStringLiteral("Schválil:"), 100, 28, 30, 5)
        .line(130, 33, 190, 33);
    b.page_footer(6).text(QStringLiteral("konec stránky: "), 130, 0, 42, 5).field(QStringLiteral("PAGE"), 172, 0, 18, 5);
    return b.build();
}

} // namespace morvel::invoicing
