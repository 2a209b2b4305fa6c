#include "ledger/core/saldo/letters/letter_texts.h"
#include "ledger/core/saldo/letters/partner_letter_print.h"
#include "platform/file_error.h"
#include "platform/report/page_output.h"
#include "platform/report/report_document.h"
#include "platform/report_fixture.h"
#include "platform/store/database.h"
#include "saldo_fixture.h"
#include "shared/core/address_book/address_table.h"

#include <QFile>
#include <QRegularExpression>
#include <QDir>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;
using morvel::test::SaldoFixture;

namespace {

// Partner 12's invoices beside the saldokonto fixture's, and an address book with the firm's own
// address.
struct LetterFixture : SaldoFixture {
    LetterFixture() {
        const Posting postings[] = {
            {2026, 2, 311, 12, 900, 600.0, {}, "2026-02-01", "2026-03-01"},  // two rows, one payment
            {2026, 2, 311, 12, 900, 400.0, {}, "2026-02-02", "2026-03-02"},
            {2026, 3, 311, 12, 900, {}, 700.0, "2026-03-05"},
            {2026, 7, 311, 12, 901, 250.0, {}, "2026-07-01", "2026-07-31"},  // after June
            {2025, 12, 311, 12, 902, 80.0, {}, "2025-12-01", "2025-12-31"},  // last year
            {2026, 2, 311, 12, 903, 90.0, {}, "2026-02-03", nullptr},        // no due date
            {2026, 4, 311, 12, 904, 100.0, {}, "2026-04-01", "2026-04-30"},  // paid
            {2026, 5, 311, 12, 904, {}, 100.0, "2026-05-01"},
            {2026, 4, 311, 12, 905, 100.0, {}, "2026-04-01", "2026-04-30"},  // overpaid
            {2026, 5, 311, 12, 905, {}, 120.0, "2026-05-01"},
            {2026, 4, 321, 12, 906, {}, 500.0, "2026-04-01", "2026-04-30"},  // a supplier's invoice
        };
        for (const Posting& p : postings) post(p);
        ensure_address_table(db());
        for (const auto& [number, name, town] :
             {std::tuple{-1, "Farma Morvel s.r.o.", "Lhota"}, std::tuple{5, "Odběratel Pět", "Kolín"},
              std::tuple{12, "Odběratel Dvanáct", "Beroun"}})
            db().insert(address_table, {{QStringLiteral("Cislo"), number},
                                        {QStringLiteral("Radek1"), QString::fromUtf8(name)},
                                        {QStringLiteral("Radek4"), QString::fromUtf8(town)},
                                        {QStringLiteral("Psc"), QStringLiteral("100 00")}});
    }

    std::vector<SaldoRow> rows() { return *load_saldo_rows(db(), control); }

    QStringList letters(const PartnerLetterRequest& q) {
        QStringList out;
        for (const LetterRow& r : select_letter_rows(rows(), q))
            out << QStringLiteral("%1/%2 %3 %4").arg(r.partner).arg(r.cfa).arg(r.invoiced).arg(r.remaining);
        return out;
    }
};

PartnerLetterRequest confirmation(int from, int to, int month) {
    PartnerLetterRequest q;
    q.kind = LetterKind::Confirmation;
    q.year = 2026;
    q.partner_from = from;
    q.partner_to = to;
    q.month = month;
    return q;
}

PartnerLetterRequest reminder(int from, int to, DateValue due_by) {
    PartnerLetterRequest q = confirmation(from, to, 12);
    q.kind = LetterKind::Reminder;
    q.due_by = due_by;
    return q;
}

// pdftotext's pages with every run of blanks as one.
QStringList pdf_pages(const PreparedBook& book, const QString& pdf) {
    report::ReportDocument doc(book.report, book.sources);
    report::write_pdf(doc, pdf);
    const QString text = test::run_tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    for (QString& page : pages) page.replace(QRegularExpression(QStringLiteral("[ \t]+")), QStringLiteral(" "));
    pages.removeIf([](const QString& page) { return page.trimmed().isEmpty(); });
    return pages;
}

LetterTexts sample_texts() {
    LetterTexts lines;
    lines[0] = QStringLiteral("Vážení obchodní přátelé,");
    lines[1] = QStringLiteral("dovolujeme si Vás upozornit na neuhrazené faktury:");
    lines[5] = QStringLiteral("Děkujeme za brzkou úhradu.");
    return lines;
}

} // namespace

TEST(LetterTexts, AMissingFileReadsAsTheDefaultsWithoutTrailingBlanksAndOnlyASavingWritesIt) {
    test::TempFolder temp;
    const LetterTexts reminder = read_letter_texts(temp.path(), LetterKind::Reminder);
    EXPECT_EQ(reminder[0], QString());
    EXPECT_EQ(reminder[1], QString(26, QLatin1Char(' ')) + QStringLiteral("Zde zadejte text,"));
    EXPECT_EQ(reminder[8], QString(22, QLatin1Char(' ')) + QStringLiteral("v závěrečné části sestavy."));
    for (const QString& line : read_letter_texts(temp.path(), LetterKind::Confirmation)) EXPECT_EQ(line, QString());
    EXPECT_EQ(read_letter_texts(temp.path(), LetterKind::Offset), reminder);
    EXPECT_TRUE(QDir(temp.path()).entryList(QDir::Files).isEmpty());

    write_letter_texts(temp.path(), LetterKind::Reminder, default_letter_texts(LetterKind::Reminder));
    const QByteArray bytes = temp.read(QStringLiteral("Upominky.idx"));
    ASSERT_EQ(bytes.size(), 710);
    EXPECT_EQ(quint8(bytes[71]), 70);  // the full default line is stored
    EXPECT_EQ(bytes.mid(72, 70), QByteArray(22, ' ') + QByteArray("    Zde zadejte text,     ") + QByteArray(22, ' '));
    EXPECT_EQ(read_letter_texts(temp.path(), LetterKind::Reminder), reminder);
}

TEST(LetterTexts, WrittenLinesComeBackWithLeadingBlanksAndWholeSeventyCharacters) {
    test::TempFolder temp;
    LetterTexts lines;
    lines[0] = QStringLiteral("   Vážený zákazníku,   ");
    lines[4] = QString(70, QChar(0x17E));  // "ž" seventy times: one byte each in the file
    lines[9] = QString(75, QLatin1Char('x'));
    write_letter_texts(temp.path(), LetterKind::Offset, lines);
    const LetterTexts back = read_letter_texts(temp.path(), LetterKind::Offset);
    EXPECT_EQ(back[0], QStringLiteral("   Vážený zákazníku,"));
    EXPECT_EQ(back[4], lines[4]);
    EXPECT_EQ(back[9], QString(70, QLatin1Char('x')));
    EXPECT_EQ(temp.read(QStringLiteral("zapocet.idx")).size(), 710);
}

TEST(LetterTexts, ShortFileIsRefusedAndLeftAsItWas) {
    test::TempFolder temp;
    temp.write(QStringLiteral("ODS_POHL.IDX"), QByteArray(300, '\0'));
    EXPECT_THROW(read_letter_texts(temp.path(), LetterKind::Confirmation), FileError);
    EXPECT_EQ(temp.read(QStringLiteral("ODS_POHL.IDX")).size(), 300);
}

TEST(PartnerLetters, RowsPerRequest) {
    LetterFixture f;
    PartnerLetterRequest excluded = confirmation(12, 12, 6);
    excluded.excluded[1] = {311, -1};
    PartnerLetterRequest other_au = confirmation(12, 12, 6);
    other_au.excluded[0] = {311, 5};
    PartnerLetterRequest au_alone = confirmation(12, 12, 6);
    au_alone.excluded[2] = {-1, 0};
    const QStringList june{"12/900 600 0", "12/900 400 300", "12/902 80 80", "12/903 90 90"};
    const QStringList december{"12/900 600 0", "12/900 400 300", "12/901 250 250", "12/902 80 80", "12/903 90 90"};
    const struct {
        const char* name;
        PartnerLetterRequest request;
        QStringList expected;
    } cases[] = {
        // Payments go to the invoice's rows in order; paid and overpaid invoices are left out.
        {"June", confirmation(12, 12, 6), june},
        {"December", confirmation(12, 12, 12), december},
        {"month above 12", confirmation(12, 12, 99), december},
        {"January: the rows of February on not yet", confirmation(12, 12, 1), {"12/902 80 80"}},
        {"account excluded", excluded, {}},
        {"another analytic account", other_au, june},
        {"AU alone excludes nothing", au_alone, june},
        {"partner 0 only when asked", confirmation(1, 4, 12), {}},
        // Due on the day is listed; a day later not; no due date is always due.
        {"reminder", reminder(12, 12, DateValue::fromYmd(2026, 3, 1)), {"12/900 600 0", "12/902 80 80", "12/903 90 90"}},
        {"reminder a day later", reminder(12, 12, DateValue::fromYmd(2026, 3, 2)), june},
    };
    for (const auto& c : cases) EXPECT_EQ(f.letters(c.request), c.expected) << c.name;
}

TEST(PartnerLetters, AddressFilterSelectsOnlyPartnerZero) {
    LetterFixture f;
    PartnerLetterRequest q = reminder(0, 0, DateValue::fromYmd(2026, 12, 31));
    q.address_filter = QStringLiteral("novák");
    EXPECT_EQ(f.letters(q), QStringList{"0/401 80 80"});
    q.address_filter = QStringLiteral("dvořák");
    EXPECT_EQ(f.letters(q), QStringList{});
    q.partner_to = 5;  // partner 5 is not filtered
    EXPECT_EQ(f.letters(q), QStringList({"5/102 500 300", "5/104 200 200", "5/104 -50 -50", "5/601 100 0",
                                         "5/601 100 100"}));
}

TEST(PartnerLetters, ReminderPdfHoldsEachPartnersItemsOnItsOwnPage) {
    LetterFixture f;
    const PartnerLetterRequest q = reminder(5, 12, DateValue::fromYmd(2026, 3, 2));
    const auto book = partner_letters_book(f.db(), f.rows(), q, sample_texts(), QStringLiteral("V Lhotě dne 2.3.2026"));
    ASSERT_TRUE(book);
    EXPECT_TRUE(f.work_tables(QStringLiteral("UP")).isEmpty());
    const QStringList pages = pdf_pages(*book, f.temp.file(QStringLiteral("upominky.pdf")));
    ASSERT_EQ(pages.size(), 4) << pages.join("\n=====\n").toStdString();  // partners 5, 7, 9 and 12
    const QString& twelve = pages[3];
    for (const char* expected :
         {"O D E S I L A T E L", "Farma Morvel s.r.o.", "100 00 Lhota", "A D R E S Á T", "Odběratel Dvanáct",
          "100 00 Beroun", "Věc: UPOMÍNKA OHLEDNĚ VYROVNÁNÍ POHLEDÁVEK", "(vyhodnoceno ke dni 2.3.2026)",
          "dovolujeme si Vás upozornit na neuhrazené faktury:", "dny fakturováno zbývá",
          "900 1.2.2026 1.3.2026 1 600,00 0,00", "900 2.2.2026 2.3.2026 0 400,00 300,00",
          "902 1.12.2025 31.12.2025 61 80,00 80,00", "903 3.2.2026 .. .. 90,00 90,00", "Součet: 1 170,00 470,00",
          "Děkujeme za brzkou úhradu.", "V Lhotě dne 2.3.2026"})
        EXPECT_TRUE(twelve.contains(QString::fromUtf8(expected))) << expected << "\n" << twelve.toStdString();
    EXPECT_FALSE(twelve.contains(QStringLiteral("Odběratel Pět")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Odběratel Pět")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("102 10.2.2026 1.3.2026 1 500,00 300,00"))) << pages[0].toStdString();
}

TEST(PartnerLetters, ConfirmationPdfHoldsTheStateAtTheMonthsEnd) {
    LetterFixture f;
    const auto book = partner_letters_book(f.db(), f.rows(), confirmation(12, 12, 6), sample_texts(),
                                           QStringLiteral("V Lhotě dne 30.6.2026"));
    ASSERT_TRUE(book);
    EXPECT_TRUE(f.work_tables(QStringLiteral("OZ")).isEmpty());
    const QStringList pages = pdf_pages(*book, f.temp.file(QStringLiteral("odsouhlaseni.pdf")));
    ASSERT_EQ(pages.size(), 1);
    for (const char* expected :
         {"Věc: ODSOUHLASENÍ POHLEDÁVEK", "dle zákona o účetnictví č. 563/91 Sb., par. 29 a 30", "Odběratel Dvanáct",
          "902 1.12.2025 31.12.2025 80,00 80,00", "900 2.2.2026 2.3.2026 400,00 300,00", "Součet: 1 170,00 470,00"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(expected))) << expected << "\n" << pages[0].toStdString();
    EXPECT_FALSE(pages[0].contains(QStringLiteral("901")));
}

TEST(PartnerLetters, NothingToPrintGivesNoLetters) {
    LetterFixture f;
    EXPECT_FALSE(partner_letters_book(f.db(), f.rows(), confirmation(13, 99, 12), sample_texts(), QStringLiteral("V")));
}
