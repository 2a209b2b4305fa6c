#include "ledger/core/statements/business_statement_report.h"

#include "ledger/core/books/book_report_frame.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::ledger {

namespace {

QStringList statement_fields() {
    return {QStringLiteral("oddil"), QStringLiteral("oznaceni"), QStringLiteral("nazev"), QStringLiteral("radek"),
            QStringLiteral("c1"),    QStringLiteral("c2"),       QStringLiteral("c3"),    QStringLiteral("c4")};
}

QString statement_amount(double value, const StatementPrint& p) {
    if (std::abs(value) < 0.005 && !p.zeros) return {};
    return p.in_thousands ? format_grouped(std::round(value)).section(QLatin1Char(','), 0, 0) : format_grouped(value);
}

// An account list printed with a space after each comma, so that a long one wraps in its box.
QString printed_account_list(const QString& list) {
    QStringList items = list.split(QLatin1Char(','));
    for (QString& item : items) item = item.trimmed();
    return items.join(QStringLiteral(", "));
}

QString section_heading(const QString& section) {
    if (section == QLatin1String("A")) return QStringLiteral("AKTIVA");
    if (section == QLatin1String("P")) return QStringLiteral("PASIVA");
    return QStringLiteral("VÝKAZ ZISKU A ZTRÁTY");
}

} // namespace

QDate statement_date(int year, int month) {
    const QDate first(year, std::clamp(month, 1, 12), 1);
    return first.addDays(first.daysInMonth() - 1);
}

report::Report business_statement_report(bool balance_sheet) {
    report::ReportBuilder b(balance_sheet ? QStringLiteral("qrRozvaha") : QStringLiteral("qrVykaz"),
                            balance_sheet ? QStringLiteral("rozvaha") : QStringLiteral("výkaz zisku a ztrát"));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 7.5});
    const double width = 190, amount_w = 22, first_amount = width - 4 * amount_w;
    b.master(book_lines_dataset);
    add_book_title(b, width);
    b.variable(QStringLiteral("doplnujici_udaje"));

    b.column_header(10);
    b.text(QStringLiteral("Označení"), 0, 4.5, 18, 4.5);
    b.text(QStringLiteral("Text"), 18, 4.5, 70, 4.5);
    b.text(QStringLiteral("Řádek"), first_amount - 12, 4.5, 11, 4.5).right();
    const QStringList headings = balance_sheet ? QStringList{QStringLiteral("Brutto"), QStringLiteral("Korekce"),
                                                             QStringLiteral("Netto"), QStringLiteral("Netto minulé")}
                                               : QStringList{{}, {}, QStringLiteral("Běžné období"),
                                                             QStringLiteral("Minulé období")};
    for (int i = 0; i < 4; ++i) b.text(headings[i], first_amount + i * amount_w, 4.5, amount_w, 4.5).right();
    b.line(0, 9.5, width, 9.5);

    add_section_breaks(b);
    b.detail(4).stretch();
    b.field(QStringLiteral("oznaceni"), 0, 0, 18, 4);
    b.field(QStringLiteral("nazev"), 18, 0, first_amount - 31, 4).wrap();
    b.field(QStringLiteral("radek"), first_amount - 12, 0, 11, 4).right();
    for (int i = 0; i < 4; ++i)
        b.field(QStringLiteral("c%1").arg(i + 1), first_amount + i * amount_w, 0, amount_w, 4).right();

    b.summary(12);
    b.field(QStringLiteral("doplnujici_udaje"), 0, 3, width, 8).wrap();
    add_book_page_footer(b, width);
    return b.build();
}

report::DataSources business_statement_sources(const QList<StatementFigure>& figures, const StatementPrint& p,
                                               const FirmSetup& firm) {
    auto lines = std::make_shared<report::MemoryDataset>(statement_fields());
    for (const StatementFigure& f : figures) {
        const bool in_balance_sheet = f.row.section != QLatin1String("Z");
        if (in_balance_sheet != p.balance_sheet || (p.shortened && !f.row.shortened)) continue;
        QString name = f.level == 0 ? section_heading(f.row.section) + QStringLiteral(" CELKEM") : f.row.name;
        if (f.level == 0 && !f.row.name.trimmed().isEmpty()) name = f.row.name;
        if (p.account_lists && f.row.type != QLatin1String("S")) {
            const QString lists = f.row.corrections.trimmed().isEmpty()
                                      ? printed_account_list(f.row.accounts.trimmed())
                                      : printed_account_list(f.row.accounts.trimmed()) + QStringLiteral(" / ") +
                                            printed_account_list(f.row.corrections.trimmed());
            if (!lists.isEmpty()) name += QStringLiteral("\n(") + lists + QLatin1Char(')');
        }
        const bool assets = f.row.section == QLatin1String("A");
        lines->add_row({f.row.section, f.row.label, name, f.row.line,
                        assets ? statement_amount(f.brutto, p) : QString(),
                        assets ? statement_amount(f.korekce, p) : QString(), statement_amount(f.netto, p),
                        statement_amount(f.netto_min, p)});
    }
    BookHeading h;
    h.firm = firm;
    h.title = p.balance_sheet ? QStringLiteral("ROZVAHA") : QStringLiteral("VÝKAZ ZISKU A ZTRÁTY");
    h.period = QStringLiteral("ke dni %1, %2, %3")
                   .arg(statement_date(p.year, p.month).toString(QStringLiteral("d.M.yyyy")),
                        p.in_thousands ? QStringLiteral("v tisících Kč") : QStringLiteral("v Kč"),
                        p.shortened ? QStringLiteral("ve zkráceném rozsahu pro malou účetní jednotku, která nemá "
                                                     "povinnost mít účetní závěrku ověřenou auditorem")
                                    : QStringLiteral("v plném rozsahu"));
    h.year = p.year;
    report::DataSources sources = book_sources(lines, h);
    sources.set(QStringLiteral("doplnujici_udaje"),
                QStringLiteral("Právní forma: %1    Předmět podnikání: %2\nTelefon: %3    Odesláno dne: %4")
                    .arg(p.legal_form, p.business, p.phone,
                         p.sent.isValid() ? p.sent.toString(QStringLiteral("d.M.yyyy")) : QString()));
    return sources;
}

report::DataSources statement_definition_sources(const QList<StatementRow>& rows, const QString& typ_vykazu,
                                                 const FirmSetup& firm) {
    auto data = std::make_shared<report::MemoryDataset>(QStringList{
        QStringLiteral("Sekce"), QStringLiteral("Oznaceni"), QStringLiteral("Nazev"), QStringLiteral("Radek"),
        QStringLiteral("Typ"), QStringLiteral("Ucty"), QStringLiteral("UctyK"), QStringLiteral("Kor"),
        QStringLiteral("Kor_min"), QStringLiteral("ZKRACENY")});
    for (const StatementRow& r : rows) {
        const QString accounts = r.type == QLatin1String("S") ? QStringLiteral("automatický součet řádků")
                                 : r.type == QLatin1String("R") && !r.accounts.trimmed().isEmpty()
                                     ? QStringLiteral("řádky ") + r.accounts
                                     : printed_account_list(r.accounts);
        data->add_row({r.section, r.label, r.name, r.line, r.type, accounts, printed_account_list(r.corrections),
                       r.kor == 0 ? QVariant() : QVariant(r.kor), r.kor_min == 0 ? QVariant() : QVariant(r.kor_min),
                       r.shortened ? QStringLiteral("ANO") : QStringLiteral("...")});
    }
    report::DataSources sources;
    sources.add(QStringLiteral("VykazyDefinice"), data);
    BookHeading h;
    h.firm = firm;
    add_heading_sources(sources, h);
    sources.set(QStringLiteral("typ_vykazu"), typ_vykazu);
    return sources;
}

} // namespace morvel::ledger
