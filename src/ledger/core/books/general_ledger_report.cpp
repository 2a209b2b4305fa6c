#include "ledger/core/books/general_ledger_report.h"

#include "ledger/core/books/account_chart.h"
#include "ledger/core/books/general_ledger_lines.h"
#include "ledger/core/books/general_ledger_rows.h"
#include "ledger/core/control/ledger_control_record.h"
#include "platform/report/dataset.h"

namespace morvel::ledger {

namespace {

using Kind = GeneralLedgerLine::Kind;

const QStringList kFields{QStringLiteral("oddil"), QStringLiteral("nadpis"), QStringLiteral("popis"),
                          QStringLiteral("stred"), QStringLiteral("vlevo"),  QStringLiteral("vpravo"),
                          QStringLiteral("ucet"),  QStringLiteral("polozka"), QStringLiteral("davka"),
                          QStringLiteral("datum"), QStringLiteral("doklad"), QStringLiteral("md"),
                          QStringLiteral("dal"),   QStringLiteral("cfa"),    QStringLiteral("text"),
                          QStringLiteral("puvod"), QStringLiteral("s1"),     QStringLiteral("s2"),
                          QStringLiteral("s3"),    QStringLiteral("b1"),     QStringLiteral("b2"),
                          QStringLiteral("b3")};
enum Field { Oddil, Nadpis, Popis, Stred, Vlevo, Vpravo, Ucet, Polozka, Davka, Datum, Doklad, Md, Dal, Cfa, Text,
             Puvod, S1, S2, S3, B1, B2, B3, FieldCount };

QVariantList row_of(const GeneralLedgerLine& l) {
    QVariantList row(FieldCount);
    row[Oddil] = l.section;
    switch (l.kind) {
    case Kind::Account: row[Nadpis] = l.label; break;
    case Kind::Row:
        row[Ucet] = l.account;
        row[Polozka] = l.polozka;
        row[Davka] = l.batch;
        row[Datum] = l.date;
        row[Doklad] = l.document;
        row[Md] = l.md;
        row[Dal] = l.dal;
        row[Cfa] = l.invoice;
        row[Text] = l.text;
        row[Puvod] = l.origin;
        break;
    case Kind::SyntheticHeading: row[Vlevo] = row[Vpravo] = l.edge; break;
    case Kind::End:
    case Kind::RecapHeading: row[Stred] = l.label; break;
    case Kind::RecapColumns:
    case Kind::RecapLine:
        row[Popis] = l.label;
        row[S1] = l.columns[0];
        row[S2] = l.columns[1];
        row[S3] = l.columns[2];
        for (int i = 0; i < 3; ++i)
            if (l.result && l.values[size_t(i)] < -0.005) row[B1 + i] = QStringLiteral("red");
        break;
    default:
        row[Popis] = l.label;
        row[Md] = l.md;
        row[Dal] = l.dal;
        break;
    }
    return row;
}

// Lines made as the report asks for them, so the first page shows before the last account is read.
class GeneralLedgerDataset : public report::Dataset {
public:
    GeneralLedgerDataset(store::Database& db, const LedgerControlRecord& control, const BookPeriod& period)
        : control_(control), rows_(db, period), chart_(db), lines_(rows_, chart_, control_, period) {}

    QStringList field_names() const override { return kFields; }
    bool first() override {
        lines_.restart();
        return next();
    }
    bool next() override {
        const std::optional<GeneralLedgerLine> line = lines_.next();
        if (!line) return false;
        current_ = row_of(*line);
        return true;
    }
    QVariant value(int index) const override { return current_.value(index); }

private:
    LedgerControlRecord control_;
    GeneralLedgerRows rows_;
    AccountChart chart_;
    GeneralLedgerLines lines_;
    QVariantList current_;
};

struct Column {
    const char* field;
    double x, w;
    bool right;
};

} // namespace

report::Report general_ledger_report(bool wide) {
    report::ReportBuilder b(wide ? QStringLiteral("qrHlavniKnihaSiroka") : QStringLiteral("qrHlavniKniha"),
                            QStringLiteral("hlavní kniha"));
    if (wide) b.landscape();
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 7.5});
    const double width = wide ? 277 : 190;
    b.master(book_lines_dataset);
    add_book_title(b, width);

    // Columns of a journal row; labels of states and turnovers end where the debit column starts.
    // The amount columns reach a millimetre left into their neighbours: a total with its "MD" or
    // "Dal" is wider than a row's amount.
    const std::vector<Column> columns =
        wide ? std::vector<Column>{{"ucet", 0, 36, false},   {"polozka", 36, 14, true}, {"davka", 50, 11, true},
                                   {"datum", 63, 18, false}, {"doklad", 81, 16, true},  {"md", 96, 28, true},
                                   {"dal", 123, 28, true},   {"text", 154, 52, false},  {"puvod", 207, 40, false},
                                   {"cfa", 248, 29, true}}
             : std::vector<Column>{{"ucet", 0, 33, false},   {"polozka", 33, 14, true}, {"datum", 49, 18, false},
                                   {"doklad", 67, 15, true}, {"md", 81, 28, true},      {"dal", 108, 28, true},
                                   {"cfa", 137, 14, true},   {"text", 152, 38, false}};
    const double md_x = wide ? 97 : 82;

    b.column_header(wide ? 10 : 6);
    const double y = wide ? 4.5 : 0.5;
    auto heading = [&](const char* text, const char* field, double dy = 0) {
        for (const Column& c : columns)
            if (QLatin1String(c.field) == QLatin1String(field)) {
                b.text(QString::fromUtf8(text), c.x, y + dy, c.w, 4.5);
                if (c.right) b.right();
            }
    };
    if (wide) {
        b.text(QStringLiteral("účetní předpis"), 0, 0, 36, 4.5);
        b.text(QStringLiteral("z ú č t o v a n á   č á s t k a"), md_x, 0, 54, 4.5).center();
        b.text(QStringLiteral("p ů v o d"), 207, 0, 40, 4.5);
        b.text(QStringLiteral("číslo"), 248, 0, 29, 4.5).right();
        heading("měs.SU/AU    st výkon", "ucet");
        heading("polož-", "polozka", -4.5);
        heading("ka", "polozka");
        heading("dávka", "davka");
        heading("účetní položky", "puvod");
        heading("faktury", "cfa");
    } else {
        heading("měs-SU/AU  st  výk.", "ucet");
        heading("položka", "polozka");
        heading("číslo fa", "cfa");
    }
    heading("datum", "datum");
    heading("doklad", "doklad");
    heading("MÁ DÁTI", "md");
    heading("DAL", "dal");
    heading("t e x t", "text");
    b.line(0, wide ? 9.5 : 5.5, width, wide ? 9.5 : 5.5);

    add_section_breaks(b);
    // A text longer than its column goes on in a second line.
    b.detail(4).stretch();
    for (const Column& c : columns) {
        b.field(QString::fromLatin1(c.field), c.x, 0, c.w, 4).name(QString::fromLatin1(c.field));
        if (c.right) b.right();
        if (QLatin1String(c.field) == QLatin1String("text")) b.wrap();
    }
    b.field(QStringLiteral("nadpis"), 0, 0, width, 4).bold();
    b.field(QStringLiteral("popis"), 0, 0, md_x, 4);
    b.field(QStringLiteral("stred"), 0, 0, width, 4).bold().center();
    b.field(QStringLiteral("vlevo"), 0, 0, 20, 4).bold();
    b.field(QStringLiteral("vpravo"), width - 20, 0, 20, 4).bold().right();
    for (int i = 0; i < 3; ++i)
        b.field(QStringLiteral("s%1").arg(i + 1), md_x + i * 40, 0, 38, 4).right().color_from(QStringLiteral("b%1").arg(i + 1));

    add_book_page_footer(b, width);
    return b.build();
}

std::shared_ptr<report::Dataset> general_ledger_dataset(store::Database& db, const LedgerControlRecord& control,
                                                        const BookPeriod& period) {
    return std::make_shared<GeneralLedgerDataset>(db, control, period);
}

BookHeading general_ledger_heading(const FirmSetup& firm, const BookPeriod& period) {
    BookHeading h;
    h.firm = firm;
    h.title = QStringLiteral("HLAVNÍ  KNIHA");
    h.period = period_heading(period);
    h.year = period.year;
    return h;
}

} // namespace morvel::ledger
