/*
 * Builds the table of 73 survey items once, and loads, saves and checks the source text of each.
 * build_items joins two static tables so that a row's place in the result is its number less one;
 * isp_item and the lists of sources rely on that same order. rejected_isp_rows runs
 * isp_source_accepted over a list, which picks its rule by the row: a month, a pair of numbers, no
 * check, or the grammar of source_row_ok. Once row 1 has passed, isp_last_month gives a month from
 * 1 to 12.
 */
#include "service/core/salary_survey/isp_items.h"

#include "service/core/salary_survey/isp_text_file.h"
#include "shared/core/text_format.h"

#include <QDir>

namespace morvel::service {

namespace {

// The title is empty for rows 21-23, which build_items takes from class_row_title instead.
struct ItemRow {
    int row;
    const char* title;
    bool editable;
    const char* source;
};

// Rows 1-56, labelled by their number.
const ItemRow numbered_rows[] = {
    {1, "Sledované období", true, ""},
    {2, "IČO zaměstnavatele / IČO předkladatele", true, ""},
    {3, "Fyzická osoba - kód", false, "osobní číslo"},
    {4, "Rok - ročník (rok narozeni)", false, "datum narození"},
    {5, "Pohlaví osoby - kód", false, "rodné číslo"},
    {6, "Stupeň nejvyššího dosaženého vzdělání - kód", false, "KARTA"},
    {7, "Kód státu", false, "KARTA"},
    {8, "Kód zařízení bez vlastního IČ", false, ">>zadáte později<<"},
    {9, "Zaměstnání", false, "KARTA"},
    {10, "Zaměstnanec ve státní správě", false, "KARTA"},
    {11, "Druh právního vztahu - kód", false, "KARTA"},
    {12, "Týdenní pracovní doba", false, "týdenní pracovní doba"},
    {13, "Doba zaměstnání", false, "datum nástupu"},
    {14, "ÚDAJ ZRUŠEN", false, "-----"},
    {15, "Odpracovaná doba včetně přesčasové práce", false, "odpracovaná doba"},
    {16, "Práce přesčas", true, "HR"},
    {17, "Neodpracovaná doba s náhradou platu celkem", true, "HR"},
    {18, "Neodpracovaná doba s náhradou platu - dovolená", true, "HR"},
    {19, "Koeficient průměrného evidenčního stavu zaměstnance přepočtený", false, ""},
    {20, "Kód evid.stavu zaměstnance k poslednímu dni sledovaného období", false, ""},
    {21, "", true, "KARTA"},
    {22, "", true, "KARTA"},
    {23, "", true, "KARTA"},
    {24, "Platový tarif přiznaný", true, "STALY"},
    {25, "Příplatek osobní přiznaný", true, "OSOH"},
    {26, "Příplatek za vedení přiznaný", true, "OSOH"},
    {27, "ÚDAJ ZRUŠEN", true, "-----"},
    {28, "Příplatky zvláštní přiznané celkem", true, "OSOH"},
    {29, "ÚDAJ ZRUŠEN", true, "-----"},
    {30, "Celkový plat zúčtovaný k výplatě", true, "VL"},
    {31, "Platový tarif zúčtovaný k výplatě", true, "VL"},
    {32, "Plat za práci ve svátek zúčtovaný k výplatě", true, "VL"},
    {33, "Plat za práci přesčas zúčtovaný k výplatě", true, "VL"},
    {34, "Plat při výkonu jiné práce zúčtovaný k výplatě", true, "VL"},
    {35, "ÚDAJ ZRUŠEN", true, "VL"},
    {36, "Doplatek do minimální mzdy zúčtovaný k výplatě", true, "VL"},
    {37, "Příplatky celkem zúčtované k výplatě", true, "VL"},
    {38, "Příplatek za práci přesčas zúčtovaný k výplatě", true, "VL"},
    {39, "Příplatek za práci v sobotu a v něděli zúčtovaný k výplatě", true, "VL"},
    {40, "Příplatek za vedení zúčtovaný k výplatě", true, "VL"},
    {41, "ÚDAJ ZRUŠEN", true, "VL"},
    {42, "Příplatek osobní zúčtovaný k výplatě", true, "VL"},
    {43, "Příplatky zvláštní zúčtované k výplatě", true, "VL"},
    {44, "ÚDAJ ZRUŠEN", true, "VL"},
    {45, "Příplatky ostatní zúčtované k výplatě", true, "VL"},
    {46, "Odměny zúčtované k výplatě", true, "VL"},
    {47, "Ostatní složky platu jinde nespecifikované zúčtované k výplatě", true, "VL"},
    {48, "Odměna za pracovní pohotovost celkem zúčtovaná k výplatě", true, "VL"},
    {49, "ÚDAJ ZRUŠEN", true, "VL"},
    {50, "ÚDAJ ZRUŠEN", true, "VL"},
    {51, "Náhrady platu celkem zúčtované k výplatě", true, "VL"},
    {52, "Náhrady za dovolenou zúčtované k výplatě", true, "VL"},
    {53, "Průměrný hodinový výdělek pro pracovně právní účely", false, "osobní karta"},
    {54, "ÚDAJ ZRUŠEN", false, "-----"},
    {55, "ÚDAJ ZRUŠEN", false, "-----"},
    {56, "ÚDAJ ZRUŠEN", false, "-----"},
};

// Carries no row number: the order in coded_rows decides it, so inserting a row shifts those after
// it against the lines of files already saved.
struct CodedRow {
    const char* code;
    const char* title;
    bool editable;
    const char* source;  // fixed when not editable
};

// Rows 57-73, labelled by their element code.
const CodedRow coded_rows[] = {
    {"AA0085", "Stupeň invalidity", false, "KARTA"},
    {"AA0744", "Počet hodin nepřítomnosti v práci", false, "VL modul 54"},
    {"AA0568", "Datum vynětí z evidenčního stavu", false, "Zaměstnán do"},
    {"AA0750", "Náhrady platu za nemoc zúčtované k výplatě", false, "náhrady.celková náhrada"},
    {"AA1586", "Smluvní plat", true, "VL"},
    {"AA1591", "Stupeň řízení", false, "KARTA"},
    {"AA1594", "Skupina prací podle míry ztěžujících vlivů pracovních podmínek", false, "KARTA"},
    {"AA1595", "Příplatek za práci ve ztíženém pracovním prostředí přiznaný", true, "VL"},
    {"AA1598", "Příplatek specializační pedagogického pracovníka přiznaný", true, "VL"},
    {"AA0749", "Příplatky ostatní přiznané", true, "VL"},
    {"AA0603", "Příplatek za práci v noční době zúčtovaný k výplatě", true, "VL"},
    {"AA1596", "Příplatek za práci ve ztíženém pracovním prostředí zúčtovaný k výplatě", true, "VL"},
    {"AA1597", "Příplatek za rozdělenou směnu", true, "VL"},
    {"AA1592", "Příplatek za přímou pedagogickou činnost zúčtovaný k výplatě", true, "VL"},
    {"AA1593", "Příplatek specializační pedagogického pracovníka zúčtovaný k výplatě", true, "VL"},
    {"AA1587", "Počet hodin nemoci bez nemocenského", false, "náhrady.fondA+fondB"},
    {"AA0745", "Počet hodin dočasné pracovní neschopnosti a karantény", false, "náhrady.fondC"},
};

// The three class rows name where their value may come from at the right of the title.
QString class_row_title(int row) {
    switch (row) {
    case 21: return QStringLiteral("Platová třída zaměstnance") + spaces(50) + QStringLiteral("KARTA/VOL");
    case 22: return QStringLiteral("Platový stupeň zaměstnance") + spaces(47) + QStringLiteral("KARTA/VOL");
    default: return QStringLiteral("Druh platového tarifu - kód") + spaces(50) + QStringLiteral("KARTA/VOL");
    }
}

std::vector<IspItem> build_items() {
    std::vector<IspItem> items;
    items.reserve(kIspItemCount);
    for (const ItemRow& r : numbered_rows) {
        IspItem item;
        item.row = r.row;
        // Filled with zeros to two digits, so row 5 becomes "  05.".
        item.label = QStringLiteral("  %1.").arg(r.row, 2, 10, QLatin1Char('0'));
        item.title = r.row >= 21 && r.row <= 23 ? class_row_title(r.row) : QString::fromUtf8(r.title);
        item.editable = r.editable;
        item.source = QString::fromUtf8(r.source);
        items.push_back(item);
    }
    // Goes on from the 56 numbered rows; the 17 coded rows bring the total to 73, which has to
    // match kIspItemCount.
    int row = 57;
    for (const CodedRow& r : coded_rows) {
        IspItem item;
        item.row = row++;
        item.label = QString::fromLatin1(r.code);
        item.title = QString::fromUtf8(r.title);
        item.editable = r.editable;
        // Set for coded rows alone. A numbered row that is not editable, such as 3, keeps false
        // here, so with_fixed_isp_sources leaves its text as it was loaded.
        item.fixed = !r.editable;
        item.source = QString::fromUtf8(r.source);
        items.push_back(item);
    }
    return items;
}

// "VL" or "HR" followed by two digits, then groups of a sign and two digits.
bool column_groups_ok(const QString& source) {
    // The added plus makes the first column look like the later groups, so one rule covers them
    // all. VL05+12-30 becomes +05+12-30, nine characters in three groups. VL5 becomes +5 and fails
    // on its length, as does a bare VL, which leaves a single plus.
    const QString t = QLatin1Char('+') + source.mid(2);
    if (t.size() % 3 != 0) return false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (i % 3 == 0) {
            if (c != QLatin1Char('+') && c != QLatin1Char('-')) return false;
        } else if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

// Decides by how the text starts, ignoring case and trailing spaces; an empty text or a leading
// space fails. The table defaults OSOH, VL and HR do not pass as they stand, as each needs its
// digits first.
bool source_row_ok(const QString& text) {
    QString s = text.toUpper();
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    if (s.isEmpty()) return false;
    // Whatever follows the X is accepted.
    if (s.startsWith(QLatin1Char('X'))) return true;
    // Only the beginning is compared, so KARTA/VOL passes as well.
    for (const char* word : {"STALY", "OSOH1", "OSOH2", "OSOH3", "OSOH4", "OSOH5", "KARTA"})
        if (s.startsWith(QLatin1String(word))) return true;
    if (s.startsWith(QLatin1String("VL")) || s.startsWith(QLatin1String("HR"))) return column_groups_ok(s);
    // Leaves VOL1 to VOL10: with four characters the last must be 1 to 9, so VOL0 fails, and five
    // must end in 10, so VOL11 fails.
    if (s.startsWith(QLatin1String("VOL"))) {
        if (s.size() == 4) return s.at(3) >= QLatin1Char('1') && s.at(3) <= QLatin1Char('9');
        return s.size() == 5 && s.endsWith(QLatin1String("10"));
    }
    return false;
}

bool employer_numbers_ok(const QString& text) {
    // With a digit needed on both sides of the slash, the shortest text that passes has three
    // characters, such as 1/2. Nothing is trimmed, so a space fails too.
    if (text.size() <= 2 || text.count(QLatin1Char('/')) != 1) return false;
    if (text.startsWith(QLatin1Char('/')) || text.endsWith(QLatin1Char('/'))) return false;
    for (QChar c : text)
        if (c != QLatin1Char('/') && (c < QLatin1Char('0') || c > QLatin1Char('9'))) return false;
    return true;
}

QString sources_path(const QString& folder) { return isp_file_path(folder, QStringLiteral("ISP_1.txt")); }

} // namespace

const std::vector<IspItem>& isp_items() {
    // Built at the first call and never changed afterwards, so references handed out by isp_item
    // stay good.
    static const std::vector<IspItem> items = build_items();
    return items;
}

// at() throws std::out_of_range for a row outside 1-73; row 0 wraps round to a huge index and is
// caught as well.
const IspItem& isp_item(int row) { return isp_items().at(static_cast<size_t>(row - 1)); }

QStringList read_isp_sources(const QString& payroll_folder) {
    const QString path = sources_path(payroll_folder);
    QStringList sources;
    if (!isp_text_file_exists(path)) {
        for (const IspItem& item : isp_items()) sources << item.source;
        return sources;
    }
    sources = read_isp_text_lines(path);
    while (sources.size() < kIspItemCount) sources << QString();
    // Lines past the 73rd are dropped, so the result has 73 entries whether or not the file
    // exists.
    return sources.mid(0, kIspItemCount);
}

void write_isp_sources(const QString& payroll_folder, const QStringList& sources) {
    // Cut or filled to exactly 73 lines, since only its position in the file ties a source to its
    // row.
    QStringList lines = sources.mid(0, kIspItemCount);
    while (lines.size() < kIspItemCount) lines << QString();
    write_isp_text_lines(sources_path(payroll_folder), lines);
}

QStringList with_fixed_isp_sources(QStringList sources) {
    while (sources.size() < kIspItemCount) sources << QString();
    // The list has been filled up by now, as the assignment goes by index. Rows that are not fixed
    // keep the caller's text.
    for (const IspItem& item : isp_items())
        if (item.fixed) sources[item.row - 1] = item.source;
    return sources;
}

bool isp_source_accepted(int row, const QString& source) {
    // Rows 1 and 2 come before the general rule, which would refuse their proper forms, such as 6
    // or 123/456.
    if (row == 1) {
        const int month = str_to_int_or_zero(source.trimmed());
        return month >= 1 && month <= 12;
    }
    if (row == 2) return employer_numbers_ok(source);
    // A row the user cannot change passes with any text, even an empty one.
    if (row == 8 || !isp_item(row).editable) return true;
    return source_row_ok(source);
}

// A row beyond the end of the list counts as empty, so with an empty list row 16 is rejected while
// row 3, which is not editable, passes.
QList<int> rejected_isp_rows(const QStringList& sources) {
    QList<int> rows;
    for (int row = 1; row <= kIspItemCount; ++row)
        if (!isp_source_accepted(row, row <= sources.size() ? sources[row - 1] : QString())) rows << row;
    return rows;
}

QString isp_rejection_text(int count) {
    return count > 0 ? QStringLiteral("%1 x chyba").arg(count) : QString();
}

// Trims as the check of row 1 does, so both see the same number, but sets no limits: "13" gives
// 13. A caller that needs 1-12 must have row 1 accepted first.
int isp_last_month(const QStringList& sources) {
    return sources.isEmpty() ? 0 : str_to_int_or_zero(sources.first().trimmed());
}

} // namespace morvel::service
