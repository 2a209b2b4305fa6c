/*
 * Turns the values of a business statement into cells of an Excel template and writes the filled
 * workbook into the ledger folder. form_of picks a fixed description of the form: template, file
 * stem, row map and the blocks of each worksheet. statement_workbook_cells walks those blocks to
 * make the cell list, and build_statement_workbook joins names, paths and cells and hands them to
 * fill_xlsx_template. The contributory layout has no workbook, so the public functions that take a
 * layout return nothing or an empty result for it.
 */
#include "ledger/core/parameter_statements/statement_workbook_fill.h"

#include "platform/file_error.h"
#include "platform/path_resolver.h"
#include "shared/core/dates.h"
#include "shared/core/file_times.h"
#include "shared/core/text_format.h"

#include <QDir>
#include <QFileInfo>

#include <map>

namespace morvel::ledger {

namespace {

using RowMap = std::initializer_list<std::pair<int, int>>;  // statement row -> workbook row

// The rows each workbook's form has, as its templates lay them out.
const RowMap short_balance_rows = {
    {2, 17},  {4, 19},  {6, 21},  {7, 22},  {8, 23},  {9, 25},  {10, 26}, {11, 27}, {12, 28}, {13, 29},
    {14, 30}, {16, 33}, {17, 35}, {18, 37}, {19, 38}, {20, 39}, {21, 40}, {22, 41}, {25, 6},  {26, 7},
    {27, 8},  {28, 9},  {29, 10}, {30, 11}, {32, 13}, {33, 14}, {34, 15}, {35, 16}, {36, 17}, {38, 19},
    {39, 20}, {40, 21}, {41, 22}, {42, 23}, {43, 24}, {44, 25}, {46, 27}, {47, 28}, {48, 29}, {49, 30},
    {52, 34}, {53, 35}, {54, 36}, {57, 5},  {58, 6},  {60, 9},  {61, 10}, {62, 11}, {63, 12}, {65, 14},
    {66, 15}, {67, 16}, {69, 18}, {70, 19}, {74, 24}, {75, 25}, {76, 26}, {78, 28}, {79, 29}, {80, 30},
    {81, 31}, {82, 32}, {83, 33}, {85, 4},  {86, 5},  {87, 6},  {88, 7},  {89, 8},  {90, 9},  {91, 10},
    {92, 11}, {94, 13}, {95, 14}, {96, 15}, {99, 18}, {100, 19}, {101, 20}};
// A statement row absent from its map, such as 1 or 3 here, gets no cell at all. Target rows start
// low again at 69, where the second worksheet takes over, so a target row alone does not tell the
// sheet.
const RowMap full_balance_rows = {
    {2, 17},   {5, 20},   {6, 21},   {7, 22},   {8, 23},   {9, 24},   {10, 25},  {11, 26},  {12, 27},  {14, 30},
    {15, 31},  {16, 32},  {17, 34},  {18, 35},  {19, 36},  {20, 37},  {21, 38},  {22, 40},  {24, 42},  {25, 43},
    {26, 45},  {27, 46},  {28, 48},  {29, 49},  {30, 50},  {33, 53},  {34, 54},  {35, 55},  {36, 56},  {37, 57},
    {38, 58},  {40, 60},  {41, 61},  {42, 62},  {43, 63},  {44, 64},  {45, 65},  {46, 66},  {48, 68},  {49, 69},
    {50, 70},  {51, 71},  {52, 72},  {53, 73},  {54, 74},  {55, 75},  {56, 76},  {58, 78},  {59, 79},  {60, 80},
    {61, 81},  {63, 83},  {64, 84},  {65, 85},  {69, 6},   {70, 7},   {71, 8},   {73, 10},  {74, 11},  {75, 12},
    {76, 13},  {78, 16},  {79, 17},  {81, 19},  {82, 20},  {86, 25},  {87, 26},  {88, 27},  {89, 28},  {91, 30},
    {92, 31},  {93, 32},  {94, 33},  {95, 34},  {96, 35},  {97, 36},  {98, 37},  {99, 38},  {100, 39}, {102, 41},
    {103, 42}, {104, 43}, {105, 44}, {106, 45}, {107, 46}, {108, 47}, {109, 48}, {110, 49}, {111, 50}, {112, 51},
    {114, 53}, {115, 54}, {116, 55}, {118, 57}, {119, 58}};
// Row 24 maps to 4 because it opens the second worksheet.
const RowMap short_income_rows = {{1, 16},  {2, 17},  {5, 20},  {6, 21},  {7, 22},  {9, 24},  {10, 25},
                                  {12, 27}, {13, 28}, {14, 29}, {15, 30}, {16, 31}, {17, 32}, {18, 33},
                                  {19, 34}, {20, 35}, {21, 36}, {22, 37}, {24, 4},  {25, 5},  {26, 6},
                                  {27, 7},  {28, 8},  {29, 9},  {30, 10}, {31, 11}, {34, 15}, {35, 16},
                                  {37, 18}, {38, 19}, {40, 21}, {41, 22}, {43, 24}};
// The whole form lies on one worksheet: targets are 15 rows below the statement row up to row 29
// and 16 below it from row 31.
const RowMap full_income_rows = {
    {1, 16},  {2, 17},  {5, 20},  {6, 21},  {7, 22},  {9, 24},  {10, 25}, {13, 28}, {14, 29}, {15, 30},
    {16, 31}, {17, 32}, {18, 33}, {19, 34}, {20, 35}, {21, 36}, {22, 37}, {23, 38}, {24, 39}, {25, 40},
    {26, 41}, {27, 42}, {28, 43}, {29, 44}, {31, 47}, {32, 48}, {34, 50}, {35, 51}, {36, 52}, {37, 53},
    {38, 54}, {39, 55}, {40, 56}, {41, 57}, {42, 58}, {43, 59}, {44, 60}, {45, 61}, {46, 62}, {47, 63},
    {50, 66}, {51, 67}, {53, 69}, {54, 70}, {56, 72}, {57, 73}, {59, 75}};

// A block of statement rows on one worksheet and the workbook column of each value column.
struct ColumnTarget {
    const char* letters;
    int value_column;
    // Writes the value with the opposite sign; the stored value is not touched.
    bool reversed = false;
};
// Both row limits are inclusive, and the sheet number applies to every row between them. Rows 2
// and 36 of the short balance sheet both go to workbook row 17, but on sheets 1 and 2.
struct SheetBlock {
    int first_row, last_row, sheet;
    std::initializer_list<ColumnTarget> columns;
};

// The blocks say which sheet and columns a row goes to, the row map says which line. A row needs
// both to be written, so a change of template may touch the two together.
struct WorkbookForm {
    const char* template_name;
    const char* target_stem;
    const RowMap* rows;
    std::initializer_list<SheetBlock> blocks;
};

const WorkbookForm& form_of(StatementLayout layout, WorkbookStatement statement) {
    // The last two sheets carry liabilities, which have no correction, so value column 2 has no
    // target there.
    static const WorkbookForm short_balance{"Rozvaha-zkracena", "ro_zk_", &short_balance_rows,
                                            {{1, 22, 1, {{"P", 1}, {"U", 2}, {"AE", 3}}},
                                             {23, 54, 2, {{"P", 1}, {"U", 2}, {"AE", 3}}},
                                             {55, 83, 3, {{"T", 1}, {"AB", 3}}},
                                             {84, 101, 4, {{"T", 1}, {"AB", 3}}}}};
    // The only form with a reversed column: a stored correction of 40 is written as -40.
    static const WorkbookForm full_balance{"uc_Rozvaha2009", "ro_pl_", &full_balance_rows,
                                           {{1, 65, 1, {{"P", 1}, {"U", 2, true}, {"AE", 3}}},
                                            {66, 119, 2, {{"T", 1}, {"AB", 3}}}}};
    static const WorkbookForm short_income{"Vykaz-zkraceny", "vy_zk_", &short_income_rows,
                                           {{1, 23, 1, {{"T", 1}, {"AA", 2}}}, {24, 45, 2, {{"T", 1}, {"AA", 2}}}}};
    static const WorkbookForm full_income{"uc_Vykaz_z2009", "vy_pl_", &full_income_rows,
                                          {{1, 61, 1, {{"T", 1}, {"AA", 2}}}}};
    // Every layout other than the full one falls to the short forms, so callers must turn the
    // contributory layout away first, as both do.
    const bool full = layout == StatementLayout::Full;
    if (statement == WorkbookStatement::Balance) return full ? full_balance : short_balance;
    return full ? full_income : short_income;
}

// Heading cells go to the first worksheet, whatever sheets the form has.
XlsxCell text_cell(const char* column, int row, const QString& text) {
    return {1, row, QString::fromLatin1(column), text};
}

} // namespace

std::optional<StatementWorkbookNames> statement_workbook_names(StatementLayout layout, WorkbookStatement statement,
                                                               int year) {
    if (!is_business_layout(layout)) return std::nullopt;
    const WorkbookForm& form = form_of(layout, statement);
    // Only the last two digits of the year enter the name, padded: 2005 gives "ro_zk_05". Years a
    // century apart would share a file.
    return StatementWorkbookNames{QString::fromLatin1(form.template_name),
                                  QString::fromLatin1(form.target_stem) + zero_pad(year % 100, 2)};
}

QString workbook_units_text(StatementRounding rounding) {
    // Indexed by the number of the rounding choice, so there must be one text for each choice, in
    // the order of the enumeration.
    static const char* const units[] = {"(nezaokrouhleno)", "(v celých Kč)", "(v celých tisících Kč)",
                                        "(v tisících Kč na 1 des.m.)", "(v tisících Kč na 2 des.m.)"};
    return QString::fromUtf8(units[int(rounding)]);
}

QList<XlsxCell> statement_workbook_cells(StatementLayout layout, WorkbookStatement statement,
                                         const StatementValues& values, const StatementWorkbookHeading& h) {
    QList<XlsxCell> cells;
    if (!is_business_layout(layout)) return cells;
    // The statement is dated to the last day of its month: February 2024 gives 29.02.2024.
    const QString date = QStringLiteral("%1.%2.%3")
                             .arg(zero_pad(days_in_month(h.month, h.year), 2), zero_pad(h.month, 2))
                             .arg(h.year);
    const QString ico = h.ico.trimmed();
    const bool short_form = layout == StatementLayout::Short;
    const char* address_column = statement == WorkbookStatement::Balance ? "AA" : "Z";
    cells << text_cell("O", 4, date) << text_cell("N", 5, workbook_units_text(h.rounding));
    // The two forms lay out row 7 differently: column M holds the year in the short form but the
    // firm's number in the full one.
    if (short_form) {
        cells << text_cell("M", 7, QString::number(h.year)) << text_cell("O", 7, QString::number(h.month))
              << text_cell("Q", 7, ico);
    } else {
        cells << text_cell("M", 7, ico);
    }
    cells << text_cell(address_column, 6, h.adr1) << text_cell(address_column, 7, h.adr2)
          << text_cell(address_column, 8, h.adr3);

    const WorkbookForm& form = form_of(layout, statement);
    // Built as a lookup because the blocks are walked by statement row and many rows have no
    // target.
    std::map<int, int> workbook_row;
    for (const auto& [row, target] : *form.rows) workbook_row.emplace(row, target);  // the first entry counts
    const QChar letter = statement == WorkbookStatement::Balance ? u'R' : u'V';
    for (const SheetBlock& block : form.blocks) {
        for (int row = block.first_row; row <= block.last_row; ++row) {
            const auto target = workbook_row.find(row);
            // A row the form lacks is passed over, while a row that merely holds zero is still
            // written.
            if (target == workbook_row.end()) continue;
            for (const ColumnTarget& c : block.columns) {
                // Gross of row 25 in the short balance sheet falls in the second block and goes to
                // sheet 2, cell P6.
                const double v = values.value(letter, row, c.value_column);
                cells.append({block.sheet, target->second, QString::fromLatin1(c.letters), c.reversed ? -v : v});
            }
        }
    }
    return cells;
}

// Only builds the text; asking and acting on the answer is left to the caller. The path should be
// that of an existing workbook, as its file time is read here.
QString workbook_overwrite_question(const QString& existing_path) {
    FileDateParts p;
    file_date_parts(2, existing_path, p);
    return QStringLiteral("POZOR: výkaz ve tvaru EXCEL již existuje.\n\nByl vytvořen dne %1.%2.%3 v %4.%5 hod.\n\n\n"
                          "Smazat a přepsat?\n")
        .arg(p.day)
        .arg(p.month)
        .arg(p.year)
        .arg(p.hour)
        .arg(zero_pad(p.minute, 2));
}

// An existing entry is returned as find_entry gives it, so a rebuilt workbook replaces that file.
// Otherwise the path is composed and nothing need exist there yet. An empty path means the layout
// has no workbook.
QString statement_workbook_path(const QString& ledger_folder, StatementLayout layout, WorkbookStatement statement,
                                int year) {
    const auto names = statement_workbook_names(layout, statement, year);
    if (!names) return {};
    const QString name = names->target_name + QStringLiteral(".xlsx");
    const QString found = find_entry(ledger_folder, name);
    return found.isEmpty() ? QDir(ledger_folder).filePath(name) : found;
}

QString build_statement_workbook(const QString& templates_folder, const QString& ledger_folder,
                                 StatementLayout layout, WorkbookStatement statement, const StatementValues& values,
                                 const StatementWorkbookHeading& heading) {
    // The year in the heading also decides the file name, so it must be the year of the values.
    const auto names = statement_workbook_names(layout, statement, heading.year);
    if (!names) return {};
    const QString template_file = names->template_name + QStringLiteral(".xlsx");
    const QString template_path = find_entry(templates_folder, template_file);
    // Checked before anything is filled, so a missing template leaves an earlier workbook as it
    // was.
    if (template_path.isEmpty())
        throw FileError(QStringLiteral("Šablona %1 ve složce %2 chybí.")
                            .arg(template_file, QDir::toNativeSeparators(templates_folder)));
    // May be the path of an existing workbook. No question is asked here, so the user's consent
    // has to be obtained before the call.
    const QString target = statement_workbook_path(ledger_folder, layout, statement, heading.year);
    fill_xlsx_template(template_path, target, statement_workbook_cells(layout, statement, values, heading));
    return target;
}

} // namespace morvel::ledger
