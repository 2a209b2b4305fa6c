#include "year_end_fixture.h"

#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/year_end/year_end_protocol_print.h"
#include "platform/report/file_outputs.h"
#include "platform/report/report_document.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

QString printed(test::YearEndFixture& f, const QStringList& changes, QDate opening = QDate(2027, 1, 1)) {
    store::Database db(f.firm.ledgerFolder());
    ProtocolPrintInput in;
    in.year = 2026;
    in.opening_date = opening;
    in.changes = changes;
    in.state_text = year_end_state_text(QDateTime(QDate(2027, 1, 5), QTime(9, 7)));
    in.printed = QDateTime(QDate(2027, 1, 6), QTime(8, 0));
    report::ReportDocument doc(year_end_protocol_report(), year_end_protocol_sources(db, read_firm_setup(db), in));
    return report::report_text(doc);
}

// The text output keeps one blank where the print has several; digit groups may be parted by a
// no-break space.
QString squeezed(QString text) {
    return text.replace(QRegularExpression(QStringLiteral("[ \u00a0]+")), QStringLiteral(" "));
}

int occurrences(const QString& text, const QString& what) {
    return squeezed(text).count(squeezed(what));
}

} // namespace

TEST(YearEndProtocolPrint, SumsEachEntryTextUnderItsBlockAndParagraph) {
    test::YearEndFixture f;
    f.transfer();
    const QString text = printed(f, {});
    for (const char* line : {"PROTOKOL  O  UZAVŘENÍ  (OTEVŘENÍ)  ÚČETNÍ  KNIHY", "Roční převod byl proveden dne 5.1.2027 v 09.07 hod.",
                             "1. UZAVŘENÍ  ÚČETNÍ  KNIHY  ZA  ROK  2026", "1.1. Uzavření nákladových účtů za rok 2026",
                             "1.3. Uzavření hospodářského výsledku za rok 2026", "2. OTEVŘENÍ  ÚČETNÍ  KNIHY  K  1.1.2027",
                             "Zkušební firma s.r.o.", "IČ 12345679", "Rok: 2026", "<<<  konec tisku  >>>", "Konec stránky: 1"})
        EXPECT_EQ(occurrences(text, QString::fromUtf8(line)), 1) << line;
    // The three centres of 602 print as one line with their sum.
    EXPECT_EQ(occurrences(text, QStringLiteral("602/000-00 ...     710/000 00 ...")), 1);
    EXPECT_EQ(occurrences(text, QStringLiteral("18 099,00 602/000-00")), 1);
    EXPECT_EQ(occurrences(text, QStringLiteral("Mění se účty")), 0);
    EXPECT_LT(text.indexOf(QStringLiteral("1.4. Uzavření")), text.indexOf(QStringLiteral("2. OTEVŘENÍ")));
    EXPECT_LT(text.indexOf(QStringLiteral("2. OTEVŘENÍ")), text.indexOf(QStringLiteral("211/000-00 ... 701/000")));
}

TEST(YearEndProtocolPrint, TheOpeningShowsTheChangesAndTheDateOfTheWindow) {
    test::YearEndFixture f;
    f.transfer({"311/0** 311/100"});
    const QString text = printed(f, {"311/0** 311/100"}, QDate(2027, 2, 1));
    EXPECT_EQ(occurrences(text, QStringLiteral("Mění se účty: <<311/0** 311/100>>")), 1);
    EXPECT_EQ(occurrences(text, QStringLiteral("2. OTEVŘENÍ ÚČETNÍ KNIHY K 1.2.2027")), 1);
}
