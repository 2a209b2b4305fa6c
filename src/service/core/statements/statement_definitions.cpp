#include "service/core/statements/statement_definitions.h"

#include "service/core/statements/statement_line_defs.h"
#include "service/core/tables/fixed_width_text.h"

namespace morvel::service {

QString balance_sheet_name() {
    return QStringLiteral("ROZVAHA");
}
QString profit_and_loss_name() {
    return QStringLiteral("VÝSLEDOVKA");
}
QString notes_name() {
    return QStringLiteral("PŘÍLOHA");
}

QVariantList StatementLine::values() const {
    return {jaky_vykaz, Radek, Oznaceni, Text, Parametr.isEmpty() ? QVariant() : QVariant(Parametr)};
}

StatementLine nahraj_vetu(const QString& statement, int line, const QString& mark, const QString& text,
                          const QString& accounts) {
    return {statement, line, fixed_width(mark, statement_mark_width), fixed_width(text, statement_text_width),
            cut_to(accounts, statement_accounts_width)};
}

QString text_with_formula(const QString& text, const QString& formula) {
    if (formula.isEmpty()) return text;
    const int room = statement_text_width - formula.size();
    if (text.size() < room) return text.leftJustified(room, u' ') + formula;
    return cut_to(text + u' ' + formula, statement_text_width);
}

void append_statement(std::vector<StatementLine>& rows, const QString& statement,
                      std::span<const StatementLineDef> lines) {
    int line = 0;
    for (const StatementLineDef& s : lines) {
        const QString text = text_with_formula(QString::fromUtf8(s.text), QString::fromUtf8(s.formula));
        rows.push_back(
            nahraj_vetu(statement, ++line, QString::fromUtf8(s.mark), text, QString::fromUtf8(s.accounts)));
    }
}

QString business_statement_file_name() {
    return QStringLiteral("rovy_h_p.db");
}
QString contributory_statement_file_name() {
    return QStringLiteral("rovy_pri.db");
}

TableLayout statement_layout(const QString& fileName) {
    return {fileName,
            {{"Pocitadlo", FieldKind::AutoInc, 0},
             {"jaky_vykaz", FieldKind::Text, 10},
             {"Radek", FieldKind::SmallInt, 0},
             {"Oznaceni", FieldKind::Text, statement_mark_width},
             {"Text", FieldKind::Text, statement_text_width},
             {"Parametr", FieldKind::Text, statement_accounts_width}},
            {}};
}

QString statement_exists_question(const QString& fileName) {
    return QStringLiteral("Soubor \"%1\" již existuje.\r\n\r\nPřemazat?\r\n").arg(fileName.toUpper());
}

QString statement_created_message() {
    return QStringLiteral("Soubor byl řádně založen.");
}

} // namespace morvel::service
