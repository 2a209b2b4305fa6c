#include "service/core/table_tools/table_browse.h"

#include "platform/ini_file.h"
#include "platform/store/database.h"
#include "platform/store/sql_tokens.h"
#include "shared/core/password_hash.h"

#include <QCollator>
#include <QDir>

#include <algorithm>

namespace morvel::service {

namespace {

const QString kUnlockSection = QStringLiteral("Obsluzne");
const QString kUnlockKey = QStringLiteral("heslo_tabulek");

QString field_class(store::FieldType type) {
    switch (type) {
    case store::FieldType::Text: return QStringLiteral("TStringField");
    case store::FieldType::Number: return QStringLiteral("TFloatField");
    case store::FieldType::Money: return QStringLiteral("TCurrencyField");
    case store::FieldType::SmallInt: return QStringLiteral("TSmallintField");
    case store::FieldType::Integer: return QStringLiteral("TIntegerField");
    case store::FieldType::Logical: return QStringLiteral("TBooleanField");
    case store::FieldType::Date: return QStringLiteral("TDateField");
    case store::FieldType::Time: return QStringLiteral("TTimeField");
    case store::FieldType::Timestamp: return QStringLiteral("TDateTimeField");
    case store::FieldType::AutoInc: return QStringLiteral("TAutoIncField");
    case store::FieldType::Memo: return QStringLiteral("TMemoField");
    case store::FieldType::Blob: return QStringLiteral("TBlobField");
    case store::FieldType::None: break;
    }
    return QStringLiteral("TField");
}

QString structure_line(const QString& name, const QString& type, const QString& size, const QString& precision) {
    return QStringList{name.leftJustified(25), type.leftJustified(15), size.leftJustified(5), precision.leftJustified(5)}
        .join(u'\t');
}

QStringList sorted(QStringList names) {
    QCollator czech(QLocale(QLocale::Czech));
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) { return czech.compare(a, b) < 0; });
    return names;
}

} // namespace

QStringList browsed_folders(const QString& folder) {
    QStringList names;
    for (const QString& name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) names << name.toUpper();
    return sorted(names);
}

QStringList browsed_tables(const QString& module_folder) {
    return sorted(store::Database::readOnly(module_folder).tableNames());
}

QString table_select_statement(const QString& table) {
    return QStringLiteral("SELECT * FROM %1").arg(store::quote_identifier(table));
}

bool is_select_statement(const QString& sql) {
    return sql.startsWith(QLatin1String("select"), Qt::CaseInsensitive) ||
           (sql.startsWith(QLatin1String("with"), Qt::CaseInsensitive) && (sql.size() == 4 || !sql[4].isLetterOrNumber()));
}

QStringList structure_report(const QString& module_folder_name, const QString& table, const store::TableDef& def) {
    QStringList lines{QStringLiteral("Morvel 7 (%1) - %2").arg(module_folder_name.toLower(), table).toUpper(), QString(),
                      structure_line(QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Size"),
                                     QStringLiteral("Prec")),
                      QString(61, u'-')};
    for (const store::FieldDef& f : def.fields)
        lines << structure_line(f.name, field_class(f.type), QString::number(f.size), QStringLiteral("0"));
    return lines;
}

bool unlock_password_set(const QString& morvel_ini) {
    return is_password_hash(read_ini_value(morvel_ini, kUnlockSection, kUnlockKey, {}));
}

// A missing or damaged setting unlocks nothing: anyone may write Morvel.ini, so its absence
// must never bring back a password everybody knows.
bool check_unlock_password(const QString& morvel_ini, const QString& typed) {
    return verify_password(read_ini_value(morvel_ini, kUnlockSection, kUnlockKey, {}), typed);
}

void set_unlock_password(const QString& morvel_ini, const QString& password) {
    write_ini_value(morvel_ini, kUnlockSection, kUnlockKey, hash_password(password));
}

} // namespace morvel::service
