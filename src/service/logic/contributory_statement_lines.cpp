#include "service/logic/model_chart_names.h"
#include "service/logic/statement_line_specs.h"

#include <algorithm>
#include <vector>

namespace morvel::service {

namespace {

// A line of a statement whose other lines carry no mark, text or accounts.
struct NumberedLine {
    int line;
    StatementLineSpec spec;
};

// Balance sheet of a contributory organisation, 202 lines. Detail lines end with their accounts in
// parentheses; headings and sums carry none.
constexpr int balance_sheet_lines = 202;
constexpr NumberedLine balance_sheet[] = {
    {1, {"A.", "STÁLÁ AKTIVA", "(ř.09+15+26+33+41)", ""}},
    {2, {"", "Nehmotné výsledky výzkumu a vývoje", "(012)", "012"}},
    {42, {"B.", "", "", ""}},
    {51, {"", "Zásoby celkem ř. 43 až 50", "", ""}},
    {60, {"", "Sociální zabezpečení a zdravotní pojištění", "(336)", "336+"}},
    {61, {"", "", "(341)", "341+"}},
    {62, {"", "", "(342)", "342+"}},
    {63, {"", "", "(343)", "343+"}},
    {64, {"", "", "(345)", "345+"}},
    {65, {"", "", "(373)", "373+"}},
    {77, {"", "Peníze na cestě", "(+/-262)", "262"}},
    {125, {"", "A K T I V A   C E L K E M", "(ř.01 + 42)", ""}},
    {126, {"C.", "", "", ""}},
    {159, {"D.", "", "", ""}},
    {171, {"", "", "(373)", "373-"}},
    {179, {"", "", "(336)", "336-"}},
    {180, {"", "", "(341)", "341-"}},
    {181, {"", "", "(342)", "342-"}},
    {182, {"", "", "(343)", "343-"}},
    {183, {"", "", "(345)", "345-"}},
    {202, {"", "P A S I V A   C E L K E M", "ř.126+159", ""}},
};

// Notes of a contributory organisation, 54 lines.
constexpr int notes_lines = 54;
constexpr NumberedLine notes[] = {
    {1, {"", "Dotace celkem na dlouhodobý majetek ze st.rozpočtu", "", "346/AÚ"}},
    {7, {"", "", "", "916/AÚ"}},
    {8, {"", "", "", "348/AÚ"}},
    {9, {"", "", "", "691/AÚ"}},
    {10, {"", "", "", "691/AÚ"}},
    {14, {"", "", "", "691/AÚ"}},
    {15, {"", "", "", "691/AÚ"}},
    {16, {"", "", "", "691/AÚ"}},
    {17, {"", "", "", "691/AÚ"}},
    {18, {"", "", "", "691/AÚ"}},
    {19, {"", "", "", "691"}},
    {20, {"", "", "", "271/AÚ"}},
    {21, {"", "", "", "271/AÚ"}},
    {22, {"", "", "", "272/AÚ"}},
    {23, {"", "", "", "272/AÚ"}},
    {24, {"", "", "", "272/AÚ"}},
    {25, {"", "", "", "272/AÚ"}},
    {26, {"", "", "", "272/AÚ"}},
    {27, {"", "", "", "273/AÚ"}},
    {28, {"", "", "", "273/AÚ"}},
    {29, {"", "", "", "273/AÚ"}},
    {30, {"", "", "", "281/AÚ"}},
    {31, {"", "", "", "281/AÚ"}},
    {32, {"", "", "", "283/AÚ"}},
    {33, {"", "", "", "283/AÚ"}},
    {34, {"", "", "", "289/AÚ"}},
    {35, {"", "", "", "289/AÚ"}},
    {36, {"", "", "", "322/AÚ"}},
    {38, {"", "", "", "951/AÚ"}},
    {40, {"", "", "", "952/AÚ"}},
    {42, {"", "", "", "958/AÚ"}},
    {44, {"", "", "", "939/AÚ"}},
    {46, {"", "Nakoupené dluhopisy a směnky k inkasu celkem", "", "063/AÚ,253/AÚ,312/AÚ"}},
    {47, {"", "", "", "253/AÚ,312/AÚ"}},
    {48, {"", "", "", "063/AÚ"}},
    {49, {"", "", "", "063/AÚ,253/AÚ,312/AÚ"}},
    {50, {"", "", "", "691/AÚ"}},
};

// Profit-and-loss statement: one line per account, with sums after the costs and the revenues.
constexpr int cost_accounts[] = {501, 502, 503, 504, 511, 512, 513, 518, 521, 524, 525, 527, 528, 531, 532,
                                 538, 541, 542, 543, 544, 545, 546, 548, 549, 551, 552, 553, 554, 556, 559};
constexpr int revenue_accounts[] = {601, 602, 604, 611, 612, 613, 614, 621, 622, 623, 624, 641, 642,
                                    643, 644, 645, 648, 649, 651, 652, 653, 654, 655, 656, 659, 691};
constexpr int tax_accounts[] = {591, 595};

// Statement wording where it differs from the chart's account name.
constexpr AccountName statement_account_names[] = {
    {648, "Zúčtování fondů"},
    {691, "Příspěvky a dotace na provoz"},
};

QString account_line_name(int account) {
    const auto find_in = [account](std::span<const AccountName> names) -> const char* {
        const auto it = std::ranges::find(names, account, &AccountName::account);
        return it == names.end() ? nullptr : it->name;
    };
    if (const char* name = find_in(statement_account_names)) return QString::fromUtf8(name);
    if (const char* name = find_in(contributory_account_names())) return QString::fromUtf8(name);
    return QString();
}

void append_numbered(std::vector<StatementLine>& rows, const QString& statement, int count,
                     std::span<const NumberedLine> lines) {
    std::vector<StatementLineSpec> specs(count, StatementLineSpec{"", "", "", ""});
    for (const NumberedLine& l : lines)
        specs[l.line - 1] = l.spec;
    append_statement(rows, statement, specs);
}

void append_profit_and_loss(std::vector<StatementLine>& rows) {
    int line = 0;
    const auto account_lines = [&](std::span<const int> accounts) {
        for (int account : accounts) {
            const QString acc = QStringLiteral("%1").arg(account, 3, 10, QChar(u'0'));
            rows.push_back(nahraj_vetu(profit_and_loss_name(), ++line, QString(),
                                       text_with_formula(account_line_name(account), u'(' + acc + u')'),
                                       acc));
        }
    };
    const auto text_line = [&](const char* text) {
        rows.push_back(
            nahraj_vetu(profit_and_loss_name(), ++line, QString(), QString::fromUtf8(text), QString()));
    };
    account_lines(cost_accounts);
    text_line("NÁKLADY CELKEM (řádek 1 až 30)");
    account_lines(revenue_accounts);
    text_line("VÝNOSY CELKEM (řádek 32 až 57)");
    text_line("Výsledek hospodaření před zdaněním (ř.58-31)");
    account_lines(tax_accounts);
    text_line("Výsledek hospodaření po zdanění (ř.59-60-61) (+/-)");
}

} // namespace

std::vector<StatementLine> contributory_statement_lines() {
    std::vector<StatementLine> rows;
    append_numbered(rows, balance_sheet_name(), balance_sheet_lines, balance_sheet);
    append_profit_and_loss(rows);
    append_numbered(rows, notes_name(), notes_lines, notes);
    return rows;
}

} // namespace morvel::service
