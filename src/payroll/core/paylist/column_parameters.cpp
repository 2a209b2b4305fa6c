/*
 * Reads the parameters of one wage column from its row in Ridici, checks them and writes them
 * back, and supplies the texts for choosing and showing their codes. Reading turns prefill codes,
 * limits and constants into text as typed on a screen; saving checks first, then converts that
 * text back. Only modules 1 and 3 have entry parameters, so for other modules the check passes at
 * once and saving writes the name at most. Codes are positions in the text tables, which ties the
 * order of those tables to the stored data.
 */
#include "payroll/core/paylist/column_parameters.h"

#include "payroll/core/code_lists/code_list_rows.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "shared/core/action_error.h"
#include "shared/core/decimal_rounding.h"

namespace morvel::payroll {

namespace {

// The position is the stored code, from 0. Moving a text would change the meaning of saved rows,
// and highest_prefill_code must not go past the last position, 12, because prefill_labels reads up
// to it.
const char* const prefill_texts[] = {"nic nepředřazovat",
                                     "zadané dny",
                                     "zadané hodiny",
                                     "průměr na dovolenou",
                                     "rezerva - nezadáno",
                                     "sazba za osobní třídu",
                                     "průměr hodinový",
                                     "konstantu",
                                     "externí vstup",
                                     "suma zadaných hrubých mezd",
                                     "průměr ze základního platu DENNÍ (prac. dny)",
                                     "průměr ze základního platu HODINOVÝ (TPD)",
                                     "průměr ze základního (koeficient 174)"};

// Position 0 belongs to code 1, so code 5 shows "1 x 2". computation_count must not exceed the
// twelve texts here, since computation_display indexes the table up to it.
const char* const choice_texts[] = {"hodnota 1",       "hodnota 2",     "hodnota 3",        "hodnota 4",
                                    "1 x 2",           "1 x 2 / 100",   "1 x 2 x 3 / 100",  "1 x 2 + 3 x 4",
                                    "1 x 2 x (3 + 100) / 100", "1 x 2 x 3", "1 / 2 x 3 + 4", "1 x 2 / 100 x 3 / 100"};

const char* const ordinal[] = {"první", "druhé", "třetí", "čtvrté"};

// Values are counted from 0 in the code and from 1 in the table: field("Min_", 0) gives "Min_1".
QString field(const char* stem, int value) { return QString::fromLatin1(stem) + QString::number(value + 1); }

// An empty constant shows as 0, unlike an empty limit, which stays blank. The decimal point
// becomes a comma, so 12.5 shows as "12,5".
QString number_text(const QVariant& v) { return v.isNull() ? QStringLiteral("0") : shortest_decimal_text(v.toDouble()).replace(QLatin1Char('.'), QLatin1Char(',')); }

// A limit left empty is no limit, in the table as on the screen.
QString limit_text(const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toInt()); }
// The reverse of limit_text: blank text becomes a null value, not 0, because 0 is itself a limit.
QVariant limit_value(const QString& typed) {
    return typed.trimmed().isEmpty() ? QVariant() : QVariant(whole_number(typed));
}

} // namespace

bool has_entry_parameters(int module) { return module == 1 || module == 3; }

QStringList prefill_labels() {
    QStringList list;
    for (int code = 0; code <= highest_prefill_code; ++code)
        list << QStringLiteral("%1 %2").arg(code).arg(QString::fromUtf8(prefill_texts[code]));
    return list;
}

QStringList computation_choices() {
    QStringList list;
    for (const char* text : choice_texts) list << QString::fromUtf8(text);
    return list;
}

QString computation_display(int code) {
    if (code >= 1 && code <= 4) return QStringLiteral("dosadit hodnotu %1").arg(code);
    // Code 9 has its own spelling with spaces inside the brackets, so it must be caught before the
    // table lookup below.
    if (code == 9) return QStringLiteral("1 x 2 x ( 3 + 100 ) / 100");
    if (code >= 5 && code <= computation_count) return QString::fromUtf8(choice_texts[code - 1]);
    return QStringLiteral("???");
}

QStringList day_kinds() { return {QStringLiteral("žádné"), QStringLiteral("odpracované"), QStringLiteral("neodpracované")}; }
// The extra kind is added at the end so that positions 0 to 2 mean the same for days and hours, as
// in days_text and hours_text.
QStringList hour_kinds() { return day_kinds() << QStringLiteral("vedlejší poměr"); }

QString days_text(int kind) {
    switch (kind) {
    case 1: return QStringLiteral("Dny jsou odpracované.");
    case 2: return QStringLiteral("Dny jsou neodpracované.");
    default: return QStringLiteral("Dny se nezadávají.");
    }
}

QString hours_text(int kind) {
    switch (kind) {
    case 1: return QStringLiteral("Hodiny jsou odpracované.");
    case 2: return QStringLiteral("Hodiny jsou neodpracované.");
    case 3: return QStringLiteral("Hodiny vedlejší pracovní poměr.");
    default: return QStringLiteral("Hodiny se nezadávají.");
    }
}

// Returns the first fault found, with the index of the value concerned. A missing computation
// gives index -1 and an empty message, for which save_column_parameters puts in its own text.
std::optional<ColumnParameterFault> column_parameter_fault(const ColumnParameters& p) {
    if (!has_entry_parameters(p.module)) return std::nullopt;
    for (int v = 0; v < 4; ++v) {
        bool ok = false;
        const QString typed = p.values[v].prefill.trimmed();
        // Blank text counts as code 0 and leaves ok false, which is why the test below looks at ok
        // only when something was typed. "abc" fails there, and "-1" parses but fails the range.
        const int code = typed.isEmpty() ? 0 : typed.toInt(&ok);
        if ((!typed.isEmpty() && !ok) || code < 0 || code > highest_prefill_code)
            return ColumnParameterFault{
                QStringLiteral("Údaj \"předřadit\" u \"%1 hodnoty\" neodpovídá.").arg(QString::fromUtf8(ordinal[v])), v};
    }
    if (p.computation < 1 || p.computation > computation_count) return ColumnParameterFault{QString(), -1};
    return std::nullopt;
}

ColumnParameters read_column_parameters(store::Database& payroll, qint64 id) {
    store::Query q = payroll.query(QStringLiteral("SELECT * FROM Ridici WHERE Pocitadlo = ?"), {id});
    // No row means the record went away after its id was obtained, so the user gets a message
    // instead of a set of blank parameters.
    if (!q.next()) throw ActionError(QStringLiteral("Záznam byl pravděpodobně již smazán."));
    const store::Record r = q.record();
    ColumnParameters p;
    p.id = id;
    p.module = r.integer(QStringLiteral("Modul"));
    p.column = r.integer(QStringLiteral("Sloupec"));
    p.name = r.text(QStringLiteral("text"));
    p.days = r.integer(QStringLiteral("Jake_dny"));
    p.hours = r.integer(QStringLiteral("Jake_hodiny"));
    p.date = r.logical(QStringLiteral("Datum"));
    p.centre = r.logical(QStringLiteral("Stredisko"));
    p.output = r.logical(QStringLiteral("Vykon"));
    p.machine = r.logical(QStringLiteral("Stroj"));
    for (int v = 0; v < 4; ++v) {
        ColumnValue& value = p.values[v];
        value.title = r.text(field("nadpis_", v));
        value.prefill = QString::number(r.integer(field("predrazeno_", v)));
        value.min = limit_text(r.value(field("Min_", v)));
        value.max = limit_text(r.value(field("Max_", v)));
        value.standard = number_text(r.value(field("Konstanta_", v)));
    }
    p.computation = r.integer(QStringLiteral("var_vyp"));
    return p;
}

void save_column_parameters(store::Database& payroll, const ColumnParameters& p) {
    // The check runs before any value is gathered, so a fault leaves the stored row as it was.
    if (const auto fault = column_parameter_fault(p))
        throw ActionError(fault->message.isEmpty() ? QStringLiteral("Nezvolili jste variantu výpočtu.") : fault->message);
    FieldValues values;
    // Module 4 keeps its stored name. As it has no entry parameters either, its list stays empty
    // and the function returns without saving.
    if (p.module != 4) values.append({QStringLiteral("text"), p.name});
    if (has_entry_parameters(p.module)) {
        values.append({{QStringLiteral("Jake_dny"), p.days},
                       {QStringLiteral("Jake_hodiny"), p.hours},
                       {QStringLiteral("Datum"), p.date},
                       {QStringLiteral("Stredisko"), p.centre},
                       {QStringLiteral("Vykon"), p.output},
                       {QStringLiteral("Stroj"), p.machine}});
        for (int v = 0; v < 4; ++v) {
            const ColumnValue& value = p.values[v];
            // A value counts as used only if it has a title. Without one its prefill, limits and
            // constant are all stored as 0, whatever was typed; with one, a blank limit is stored
            // as null.
            const bool used = !value.title.trimmed().isEmpty();
            values.append({{field("nadpis_", v), value.title},
                           {field("predrazeno_", v), used ? whole_number(value.prefill) : 0},
                           {field("Min_", v), used ? limit_value(value.min) : QVariant(0)},
                           {field("Max_", v), used ? limit_value(value.max) : QVariant(0)},
                           {field("Konstanta_", v), used ? typed_amount(value.standard).value_or(0) : 0.0}});
        }
        // Written for modules 1 and 3 only, whose computation the check above has already held to
        // 1 through computation_count.
        values.append({QStringLiteral("var_vyp"), p.computation});
    }
    if (values.isEmpty()) return;
    save_code_list_row(payroll, QStringLiteral("Ridici"), p.id, values);
}

} // namespace morvel::payroll
