/*
 * Builds the printable book for the universal output, either itemised or summary.
 * universal_output_book parses the limits, wraps the database in a UniversalDataset, fills the
 * heading variables and pairs them with one of two page layouts. The dataset runs UniversalRows
 * through UniversalLines and turns each line into cells with the function it was given: item_row
 * for the itemised report, a lambda for the summary. Cells are matched to fields by position, so
 * field lists, indexes and layouts must change together. summary_slots decides which column each
 * subtotal level takes, for both the headings and the values.
 */
#include "ledger/core/outputs/universal_output_report.h"

#include "ledger/core/books/book_report_frame.h"
#include "ledger/core/books/book_texts.h"
#include "ledger/core/outputs/universal_output_fields.h"
#include "ledger/core/outputs/universal_output_lines.h"
#include "platform/report/dataset.h"
#include "platform/store/database.h"
#include "shared/core/address_book/address_table.h"

namespace morvel::ledger {

namespace {

using Kind = UniversalLine::Kind;

// item_row writes by position through ItemField, so the two must list the same cells in the same
// order.
const QStringList kItemFields{"mesic", "davka", "polozka", "datum", "doklad", "predpis", "md", "dal", "text",
                              "partner", "cfa", "puvod", "kalk", "nj", "popis"};
enum ItemField { Mesic, Davka, Polozka, Datum, Doklad, Predpis, Md, Dal, Text, Partner, Cfa, Puvod, Kalk, Nj, Popis };
// s1 to s4 are the slots of summary_slots: slot 0 goes to index 2.
const QStringList kSumFields{"md", "dal", "s1", "s2", "s3", "s4"};

const QString kAmountDots = QStringLiteral("...    ");

QString natural_units(double nj1, double nj2, const QString& joint, const QString& both_zero, const QString& zero) {
    // Values within 0.001 of zero count as zero. Two zeros give both_zero; with only NJ2 at zero,
    // a journal row shows the NJ1 number, a slash and three dots.
    if (std::fabs(nj1) <= 0.001 && std::fabs(nj2) <= 0.001) return both_zero;
    const auto part = [&](double x) { return std::fabs(x) <= 0.001 ? zero : number_text(x); };
    return part(nj1) + joint + part(nj2);
}

QString posting_rule(const UniversalRow& r) {
    // A missing SU or AU keeps its place as dots, while a missing st or output is left out along
    // with its separator.
    return (r.su ? digits(r.su, 3) : QStringLiteral("...")) + (r.au ? QStringLiteral("/") + digits(r.au, 3) : QStringLiteral(" ...")) +
           (r.st ? QStringLiteral("-") + digits(r.st, 2) : QString()) +
           (r.output ? QStringLiteral(" ") + digits(r.output, 3) : QString());
}

QVariantList item_row(const UniversalLine& l, const std::array<int, 4>& codes) {
    QVariantList row(kItemFields.size());
    if (l.kind == Kind::Row) {
        const UniversalRow& r = l.row;
        row[Mesic] = r.month;
        row[Davka] = r.batch;
        row[Polozka] = r.polozka;
        row[Datum] = r.date.isValid() ? r.date.toString(QStringLiteral("d.M.yyyy")) : QString();
        row[Doklad] = r.document;
        row[Predpis] = posting_rule(r);
        row[Md] = amount_or(r.md, kAmountDots);
        row[Dal] = amount_or(r.dal, kAmountDots);
        row[Text] = r.text;
        row[Partner] = r.partner ? QString::number(r.partner) : QStringLiteral("...");
        row[Cfa] = std::fabs(r.invoice) > 0.001 ? number_text(r.invoice) : QStringLiteral("...   ");
        row[Puvod] = r.origin;
        row[Kalk] = r.unit ? QString::number(r.unit) : QStringLiteral("..");
        row[Nj] = natural_units(r.nj1, r.nj2, QStringLiteral("/"), QStringLiteral("   ..."), QStringLiteral("..."));
        return row;
    }
    // The total has level 0, so the index is held at 0 to stay inside codes; its caption does not
    // use f.
    const UniversalField* f = universal_field(codes[size_t(std::max(0, l.level - 1))]);
    row[Popis] = l.kind == Kind::Total ? QStringLiteral("C E L K O V Ý   S O U Č E T :")
                                       : f ? QString::fromUtf8(f->footer_caption) : QString();
    row[Md] = amount_text(l.amount.md);
    row[Dal] = amount_text(l.amount.dal);
    row[Nj] = natural_units(l.nj1, l.nj2, QStringLiteral(" / "), QStringLiteral(".. / .."), QStringLiteral("0"));
    return row;
}

// The lines as the report's master dataset, read again from the journal at each first().
class UniversalDataset : public report::Dataset {
public:
    using RowOf = std::function<QVariantList(const UniversalLine&)>;
    // limits_ is read from the member entries_, not from the moved parameter, so entries_ must
    // stay declared before limits_. A bad box throws here.
    UniversalDataset(store::Database& db, int year, UniversalEntries entries, bool itemised, QStringList fields,
                     RowOf row_of)
        : db_(db), year_(year), entries_(std::move(entries)), limits_(UniversalLimits::of(entries_)),
          itemised_(itemised), fields_(std::move(fields)), row_of_(std::move(row_of)) {}

    QStringList field_names() const override { return fields_; }
    // Must be called before next, which reads through lines_. lines_ is dropped first because it
    // refers to the rows_ that emplace destroys and rebuilds.
    bool first() override {
        lines_.reset();
        rows_.emplace(db_, year_, entries_, limits_, itemised_);
        lines_.emplace(*rows_, entries_, itemised_);
        return next();
    }
    bool next() override {
        const std::optional<UniversalLine> line = lines_->next();
        if (!line) return false;
        // The cells are kept in row_ until the next call, and value reads from them; at the end
        // the last row stays.
        row_ = row_of_(*line);
        return true;
    }
    QVariant value(int index) const override { return row_.value(index); }

private:
    // Held by reference, so the database must outlive the dataset, which reads it again at each
    // first().
    store::Database& db_;
    int year_;
    UniversalEntries entries_;
    UniversalLimits limits_;
    bool itemised_;
    QStringList fields_;
    RowOf row_of_;
    // Declared before lines_, so that lines_, which refers to it, is destroyed first.
    std::optional<UniversalRows> rows_;
    std::optional<UniversalLines> lines_;
    QVariantList row_;
};

void add_header_lines(report::ReportBuilder& b, double width, bool itemised) {
    // All three variables are declared for both layouts, since universal_output_book sets all
    // three; the summary prints only the limits.
    for (const char* v : {"trideni", "omezeni", "soucty"}) b.variable(QString::fromLatin1(v));
    if (itemised) {
        b.field(QStringLiteral("trideni"), 0, 0, width * 0.25, 4.5);
        b.field(QStringLiteral("omezeni"), width * 0.25, 0, width * 0.5, 4.5).wrap().center();
        b.field(QStringLiteral("soucty"), width * 0.75, 0, width * 0.25, 4.5).right();
    } else {
        b.field(QStringLiteral("omezeni"), 0, 0, width, 4.5).wrap().center();
    }
}

report::Report itemised_report() {
    report::ReportBuilder b(QStringLiteral("qrUniverzalniPolozkovy"), QStringLiteral("univerzální výstup položkový"));
    report::PageSetup page;
    page.paper = report::PaperSize::Custom;
    page.width = 360;
    page.height = 305;
    b.paper(page);
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 7});
    const double width = 340;
    b.master(book_lines_dataset);
    add_book_title(b, width);
    b.column_header(19).stretch();
    add_header_lines(b, width, true);
    // One table gives the positions of headings and fields, so a column moves as a whole. right
    // applies to both heading lines and to the field.
    struct Column {
        const char *top, *bottom, *field;
        double x, w;
        bool right;
    };
    // clang-format off
    static const Column columns[] = {
        {"", "měsíc", "mesic", 0, 9, true},         {"", "dávka", "davka", 9, 10, true},
        {"", "položka", "polozka", 19, 14, true},   {"datum", "zúčtování", "datum", 34, 19, true},
        {"číslo", "dokladu", "doklad", 53, 17, true}, {"zúčtovací předpis", "SU/AU    st výkon", "predpis", 72, 30, false},
        {"", "MÁ  DÁTI", "md", 102, 26, true},      {"", "D AL", "dal", 128, 26, true},
        {"", "t  e  x  t", "text", 156, 56, false}, {"dodavatel", "odběratel", "partner", 212, 14, true},
        {"číslo", "faktury", "cfa", 226, 20, true}, {"původ", "účetní operace", "puvod", 248, 40, false},
        {"kalkulační", "jednotka", "kalk", 288, 18, true}, {"", "NJ1 / NJ2", "nj", 306, 34, true},
    };
    // clang-format on
    b.text(QStringLiteral("zúčtovaná  částka"), 102, 9, 52, 4.5).center();
    for (const Column& c : columns) {
        b.text(QString::fromUtf8(c.top), c.x, 9, c.w, 4.5);
        if (c.right) b.right();
        b.text(QString::fromUtf8(c.bottom), c.x, 13.5, c.w, 4.5);
        if (c.right) b.right();
    }
    b.line(0, 18.5, width, 18.5);
    b.detail(4);
    for (const Column& c : columns) {
        b.field(QString::fromLatin1(c.field), c.x, 0, c.w, 4);
        if (c.right) b.right();
    }
    // Shares the detail line with the journal columns it overlaps: item_row fills popis only on
    // subtotal and total lines, where those columns are empty.
    b.field(QStringLiteral("popis"), 40, 0, 60, 4).bold();
    b.summary(6);
    b.text(QStringLiteral("<<<  konec tisku  >>>"), 0, 1, width, 5).center();
    add_book_page_footer(b, width);
    return b.build();
}

// Left edges of the four group columns, shared by headings and values.
constexpr double kSlotX[4] = {74, 114, 153, 193};

report::Report summary_report() {
    report::ReportBuilder b(QStringLiteral("qrUniverzalniSumarni"), QStringLiteral("univerzální výstup sumární"));
    report::PageSetup page;
    page.paper = report::PaperSize::Custom;
    page.width = 255;
    page.height = 297;
    b.paper(page);
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    const double width = 235;
    b.master(book_lines_dataset);
    add_book_title(b, width);
    // Headings are variables because their texts depend on the chosen levels;
    // universal_output_book sets h1 to h4.
    for (int i = 1; i <= 4; ++i) b.variable(QStringLiteral("h%1").arg(i));
    b.column_header(24).stretch();
    add_header_lines(b, width, false);
    b.text(QStringLiteral("h o d n o t y   j s o u   s  u m a r i z o v a n é"), 0, 6, width, 4.5).center();
    b.text(QStringLiteral("zúčtovaná  částka"), 0, 11, 64, 4.5).center();
    b.text(QStringLiteral("MÁ  DÁTI"), 0, 16, 30, 4.5).right();
    b.text(QStringLiteral("D AL"), 32, 16, 30, 4.5).right();
    for (int i = 0; i < 4; ++i) b.field(QStringLiteral("h%1").arg(i + 1), kSlotX[i], 16, 38, 4.5);
    b.line(0, 22, width, 22);
    b.detail(4.5);
    b.field(QStringLiteral("md"), 0, 0, 30, 4.5).right();
    b.field(QStringLiteral("dal"), 32, 0, 30, 4.5).right();
    // A value may run on to the right edge, past its 38-wide heading: slot 0 gets 235 - 74 = 161.
    for (int i = 0; i < 4; ++i) b.field(QStringLiteral("s%1").arg(i + 1), kSlotX[i], 0, width - kSlotX[i], 4.5);
    b.summary(7);
    b.text(QStringLiteral("<<<  konec tisku  >>>"), 0, 1, width, 5).center();
    add_book_page_footer(b, width);
    return b.build();
}

// "12  -  Agro Lhota,  Lhota" from the address book, for subtotals on the partner alone.
class PartnerNames {
public:
    // The table test is made once; without the table both name parts stay blank.
    explicit PartnerNames(store::Database& db) : db_(db), has_table_(db.tableExists(address_table)) {}
    // A number not in the table still gives the number and the separators, with both names blank.
    // With the table there, each call runs its own query.
    QString operator()(const QString& number) {
        QString radek1, radek4;
        if (has_table_) {
            store::Query q = db_.query(QStringLiteral("SELECT Radek1, Radek4 FROM Adresy WHERE Cislo = ?"),
                                       {number.toLongLong()});
            if (q.next()) radek1 = q.value(0).toString(), radek4 = q.value(1).toString();
        }
        return number + QStringLiteral("  -  ") + radek1 + QStringLiteral(",  ") + radek4;
    }

private:
    store::Database& db_;
    bool has_table_;
};

} // namespace

// Outer levels come first, at the left, and unfilled levels take no slot: with boxes 1 and 3
// filled, level 3 gets slot 0, level 1 slot 1, and the others -1.
std::array<int, 4> summary_slots(const UniversalEntries& e) {
    std::array<int, 4> level_slots{-1, -1, -1, -1};
    int next = 0;
    for (int level = 4; level >= 1; --level)
        if (!e.groups[size_t(level - 1)].trimmed().isEmpty()) level_slots[size_t(level - 1)] = next++;
    return level_slots;
}

PreparedBook universal_output_book(store::Database& db, const FirmSetup& firm, int year, const UniversalEntries& e,
                                   bool itemised) {
    const UniversalLimits limits = UniversalLimits::of(e);  // a bad box stops the run before anything is read
    std::array<int, 4> codes{};
    for (size_t i = 0; i < 4; ++i) codes[i] = universal_code(e.groups[i]);
    std::shared_ptr<report::Dataset> lines;
    const std::array<int, 4> level_slots = summary_slots(e);
    if (itemised) {
        // codes is captured by value, as the dataset outlives this function.
        lines = std::make_shared<UniversalDataset>(db, year, e, true, kItemFields,
                                                   [codes](const UniversalLine& l) { return item_row(l, codes); });
    } else {
        // Names are added only when the partner is the sole subtotal; the box must read exactly 13
        // once trimmed.
        const bool partner_names = e.groups[0].trimmed() == QLatin1String("13") && e.groups[1].trimmed().isEmpty() &&
                                   e.groups[2].trimmed().isEmpty() && e.groups[3].trimmed().isEmpty();
        auto names = std::make_shared<PartnerNames>(db);
        // With itemised false UniversalLines queues no journal rows, so the function sees only
        // subtotals and the total.
        lines = std::make_shared<UniversalDataset>(
            db, year, e, false, kSumFields,
            [level_slots, partner_names, names](const UniversalLine& l) {
                QVariantList row(kSumFields.size());
                row[0] = amount_text(l.amount.md);
                row[1] = amount_text(l.amount.dal);
                // The total must return here: its level is 0, and the loop below would index level
                // - 1.
                if (l.kind == Kind::Total) {
                    row[2] = QStringLiteral("C E L K O V Ý     S O U Č E T");
                    return row;
                }
                // Starts at the level that closes, as close_levels fills values from there
                // outward; the slots of inner levels stay empty.
                for (int level = l.level; level <= 4; ++level) {
                    const int slot = level_slots[size_t(level - 1)];
                    if (slot < 0) continue;
                    QString value = l.values[size_t(level - 1)];
                    if (partner_names && level == 1) value = (*names)(value);
                    row[2 + slot] = value;
                }
                return row;
            });
    }
    BookHeading h;
    h.firm = firm;
    h.year = year;
    h.title = !e.title.trimmed().isEmpty() ? e.title
              : itemised ? QStringLiteral("UNIVERZÁLNÍ  VÝSTUP  ÚČETNICTVÍ  POLOŽKOVÝ")
                         : QStringLiteral("UNIVERZÁLNÍ  VÝSTUP  ÚČETNICTVÍ  SUMÁRNÍ");
    report::DataSources sources = book_sources(lines, h);
    sources.set(QStringLiteral("trideni"), sort_line(e))
        .set(QStringLiteral("omezeni"), limits_line(e, limits))
        .set(QStringLiteral("soucty"), subtotal_line(e));
    // Uses the same slots as the cells, so each heading stands over its values.
    for (int level = 1; level <= 4; ++level) {
        const int slot = level_slots[size_t(level - 1)];
        if (slot < 0) continue;
        // A filled box with an unknown code keeps its column, under an empty heading.
        const UniversalField* f = universal_field(codes[size_t(level - 1)]);
        sources.set(QStringLiteral("h%1").arg(slot + 1), f ? QString::fromUtf8(f->column_heading) : QString());
    }
    // The summary layout has fields for h1 to h4, so slots without a level get an empty text.
    for (int slot = 1; slot <= 4; ++slot)
        if (!sources.has_variable(QStringLiteral("h%1").arg(slot))) sources.set(QStringLiteral("h%1").arg(slot), QString());
    return {itemised ? itemised_report() : summary_report(), std::move(sources)};
}

} // namespace morvel::ledger
