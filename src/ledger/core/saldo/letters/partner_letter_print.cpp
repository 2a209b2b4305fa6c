/*
 * Turns saldokonto rows into printable confirmation or reminder letters. partner_letters_book
 * drives the run: it selects the rows, sorts them through a work table, then pairs a report layout
 * with the data sources that fill it. The layout and the sources meet by name (the dataset dopisy,
 * its fields, the letter variables), and the table is plain fixed-pitch text, so the column widths
 * in the heading, the rows and the sum line have to agree. The sources also rely on each partner's
 * rows standing together, which the sorting provides.
 */
#include "ledger/core/saldo/letters/partner_letter_print.h"

#include "ledger/core/saldo/days_overdue.h"
#include "ledger/core/saldo/partner_addresses.h"
#include "ledger/core/work_table.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <QDate>

namespace morvel::ledger {

namespace {

// The order here is the order of the values in each add_row call of partner_letter_sources; a
// field added or moved in one place must be in the other too.
const QStringList kFields{QStringLiteral("partner"),  QStringLiteral("radek"),    QStringLiteral("adresat1"),
                          QStringLiteral("adresat2"), QStringLiteral("adresat3"), QStringLiteral("adresat4"),
                          QStringLiteral("soucet")};

bool reminder(LetterKind kind) {
    return kind == LetterKind::Reminder;
}

store::TableDef letter_table_def(LetterKind kind) {
    return store::TableBuilder(QStringLiteral("OZ"))
        .autoInc("Pocitadlo")
        .integer("Dod_odb")
        .number("Cfa")
        .date("Datum_vystaveni")
        .date("Datum_splatnosti")
        .number("Fakturovano")
        .number("Zbyva")
        .integer("Su")
        .integer("Au")
        .text("A1", 30)
        .text("A2", 30)
        .text("A3", 30)
        .text("A4", 30)
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_Tr1", reminder(kind) ? QStringList{"Dod_Odb", "Datum_splatnosti", "Pocitadlo"}
                                        : QStringList{"Dod_odb", "Datum_vystaveni", "Pocitadlo"});
}

// A missing date is stored as NULL, and date_at turns NULL back into a null DateValue, so rows
// without a date come through the work table unchanged.
QVariant date_or_null(DateValue d) {
    return d.isNull() ? QVariant() : QVariant(d.date());
}

DateValue date_at(const store::Query& q, int column) {
    const QVariant v = q.value(column);
    return v.isNull() ? DateValue() : DateValue::fromDate(v.toDate());
}

int width(LetterKind kind) {
    // The sum of the column widths in letter_line: 10 + 12 + 12 + 9 + 16 + 17 = 76 for the
    // reminder, and 10 + 12 + 12 + 19 + 17 = 70 for the confirmation, which has no days column.
    return reminder(kind) ? 76 : 70;
}

QString head_line(LetterKind kind, int line) {
    if (reminder(kind))
        return line == 0 ? QStringLiteral("    číslo    vystavená     splatná     dny      fakturováno          zbývá")
                         : QStringLiteral("   faktury       dne         dne    prodlení         Kč           uhradit Kč");
    return line == 0 ? QStringLiteral("    číslo    vystavená     splatná        fakturováno          zbývá")
                     : QStringLiteral("   faktury       dne         dne               Kč           uhradit Kč");
}

QString right(const QString& text, int width) {
    return pad_text(text, width, QLatin1Char(' '), true);
}

QString amounts(LetterKind kind, double invoiced, double remaining) {
    // The first amount gives up three characters in the reminder to make room for the days
    // overdue. Both the rows and the sum line are built through here, which keeps their amounts
    // under each other.
    return letter_amount(invoiced, reminder(kind) ? 16 : 19) + letter_amount(remaining, 17);
}

// The partner's address book lines; the reminder with an address filter falls back on the lines
// the journal rows carry for partner 0 or a partner the address book lacks.
AddressLines addressee(const LetterRow& first, const PartnerAddresses& addresses, const PartnerLetterRequest& q) {
    const PartnerAddress* found = first.partner == 0 ? nullptr : addresses.find(first.partner);
    if (!found && reminder(q.kind) && !q.address_filter.isEmpty()) return first.address;
    // Without an address book entry and outside that fallback the address is null, and the letter
    // prints four empty address lines.
    return letter_address(found);
}

} // namespace

std::vector<LetterRow> letter_rows_in_print_order(store::Database& db, LetterKind kind,
                                                  const std::vector<LetterRow>& rows) {
    // The table name starts with UP for reminders and OZ for confirmations; the statements below
    // take the actual name from the table object.
    WorkTable table(db, letter_table_def(kind), reminder(kind) ? QStringLiteral("UP") : QStringLiteral("OZ"));
    const QString insert = QStringLiteral("INSERT INTO %1 (Dod_odb, Cfa, Datum_vystaveni, Datum_splatnosti, "
                                          "Fakturovano, Zbyva, Su, Au, A1, A2, A3, A4) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                               .arg(table.name());
    db.transaction(
        [&] {
            for (const LetterRow& r : rows)
                db.exec(insert, {r.partner, r.cfa, date_or_null(r.issued), date_or_null(r.due), r.invoiced,
                                 r.remaining, r.su, r.au, r.address[0], r.address[1], r.address[2], r.address[3]});
        },
        {table.name()});
    // Pocitadlo grows with each insert, so rows of one partner with the same date keep the order
    // in which they were passed in.
    const QString order = reminder(kind) ? QStringLiteral("Dod_odb, Datum_splatnosti, Pocitadlo")
                                         : QStringLiteral("Dod_odb, Datum_vystaveni, Pocitadlo");
    store::Query q = db.query(QStringLiteral("SELECT Dod_odb, Cfa, Datum_vystaveni, Datum_splatnosti, Fakturovano, "
                                             "Zbyva, Su, Au, A1, A2, A3, A4 FROM %1 ORDER BY %2")
                                  .arg(table.name(), order));
    std::vector<LetterRow> ordered;
    while (q.next()) {
        LetterRow r;
        r.partner = int(q.int64(0));
        r.cfa = q.value(1).toDouble();
        r.issued = date_at(q, 2);
        r.due = date_at(q, 3);
        r.invoiced = q.value(4).toDouble();
        r.remaining = q.value(5).toDouble();
        r.su = int(q.int64(6));
        r.au = int(q.int64(7));
        // A1 to A4 are columns 8 to 11 of the SELECT; the numbered reads above depend on its
        // column order in the same way.
        for (int i = 0; i < 4; ++i) r.address[i] = q.value(8 + i).toString();
        ordered.push_back(std::move(r));
    }
    return ordered;
}

QString letter_line(const LetterRow& r, const PartnerLetterRequest& q) {
    // The first three columns take 34 characters, and 43 with the days overdue. The sum line pads
    // its label to the same widths, so a change here must be repeated there.
    QString line = right(shortest_decimal_text(r.cfa), 10) + right(date_or_dots(r.issued), 12) +
                   right(date_or_dots(r.due), 12);
    if (reminder(q.kind)) line += right(days_overdue_text(r.due, q.due_by), 9);
    return line + amounts(q.kind, r.invoiced, r.remaining);
}

report::Report partner_letter_report(LetterKind kind) {
    const bool late = reminder(kind);
    report::ReportBuilder b(late ? QStringLiteral("TForm93") : QStringLiteral("TForm82"),
                            late ? QStringLiteral("upomínky") : QStringLiteral("odsouhlasení pohledávek"));
    start_letter(b);
    const double h = letter_line_height;
    const QString dashes = repeat_char(QLatin1Char('-'), width(kind));
    b.master(QStringLiteral("dopisy"));
    const double head = letter_head_height;
    // A change in the partner field opens a new letter on a new page. The header's height is the
    // letter head plus the four lines of the table heading: dashes, two lines of titles, dashes.
    b.group_header(0, QStringLiteral("partner"), head + 4 * h).new_page_before();
    add_letter_head(b, late ? QStringLiteral("Věc:  UPOMÍNKA OHLEDNĚ VYROVNÁNÍ POHLEDÁVEK")
                                                : QStringLiteral("Věc:  ODSOUHLASENÍ  POHLEDÁVEK"));
    b.text(dashes, 0, head, 190, h);
    b.text(head_line(kind, 0), 0, head + h, 190, h);
    b.text(head_line(kind, 1), 0, head + 2 * h, 190, h);
    b.text(dashes, 0, head + 3 * h, 190, h);
    b.detail(h).field(QStringLiteral("radek"), 0, 0, 190, h);
    b.group_footer(0, 60);
    b.text(dashes, 0, 0, 190, h);
    b.field(QStringLiteral("soucet"), 0, h, 190, h);
    add_letter_closing(b, 3 * h);
    return b.build();
}

report::DataSources partner_letter_sources(const std::vector<LetterRow>& rows, const PartnerAddresses& addresses,
                                           const PartnerLetterRequest& q, const LetterFrame& frame) {
    auto data = std::make_shared<report::MemoryDataset>(kFields);
    size_t i = 0;
    while (i < rows.size()) {
        const size_t first = i;
        AmountSum invoiced, remaining;
        // Only neighbouring rows are gathered, so the rows must arrive sorted by partner; a
        // partner split in two runs would get two separate sums.
        for (; i < rows.size() && rows[i].partner == rows[first].partner; ++i) {
            invoiced.add(rows[i].invoiced);
            remaining.add(rows[i].remaining);
        }
        // The label fills the columns before the amounts: 34 + 19 + 17 = 70 for the confirmation
        // and 43 + 16 + 17 = 76 for the reminder, the same as the dashes.
        const QString sum_line = pad_text(QStringLiteral("Součet:"), reminder(q.kind) ? 43 : 34, QLatin1Char(' '), false) +
                                 amounts(q.kind, invoiced.value(), remaining.value());
        // The address is settled once per partner from its first row, so in the address-filter
        // fallback that row's journal address stands for the whole letter.
        const AddressLines to = addressee(rows[first], addresses, q);
        // Address and sum are repeated in each row of the partner, so the group's header and
        // footer find the same texts whichever of its rows they read.
        for (size_t k = first; k < i; ++k)
            data->add_row({rows[k].partner, letter_line(rows[k], q), to[0], to[1], to[2], to[3], sum_line});
    }
    report::DataSources sources;
    sources.add(QStringLiteral("dopisy"), data);
    add_letter_variables(sources, frame);
    // Sets the note that add_letter_head places under the subject: the reminder names the day up
    // to which it was evaluated, the confirmation cites the accounting law.
    sources.set(QStringLiteral("vec2"), reminder(q.kind)
                                            ? QStringLiteral("(vyhodnoceno ke dni ") + q.due_by.toText() + QLatin1Char(')')
                                            : QStringLiteral("dle zákona o účetnictví č. 563/91 Sb., par. 29 a 30"));
    return sources;
}

std::optional<PreparedBook> partner_letters_book(store::Database& db, const std::vector<SaldoRow>& rows,
                                                 const PartnerLetterRequest& request, const LetterTexts& lines,
                                                 const QString& place_and_date) {
    const std::vector<LetterRow> chosen = select_letter_rows(rows, request);
    // Leaves before the work table is created or the address book is loaded when there is nothing
    // to print.
    if (chosen.empty()) return std::nullopt;
    const std::vector<LetterRow> ordered = letter_rows_in_print_order(db, request.kind, chosen);
    const PartnerAddresses addresses(db);
    const LetterFrame frame{sender_address(addresses), lines, place_and_date};
    return PreparedBook{partner_letter_report(request.kind), partner_letter_sources(ordered, addresses, request, frame)};
}

} // namespace morvel::ledger
