#include "shared/core/signed_in_user.h"

#include "platform/ini_file.h"

namespace morvel {

QProcessEnvironment environment_for_user(const QString& user, const QProcessEnvironment& base) {
    QProcessEnvironment environment = base;
    if (user.isEmpty())
        environment.remove(signed_in_user_variable());
    else
        environment.insert(signed_in_user_variable(), user);
    return environment;
}

QString handed_over_user() {
    return QProcessEnvironment::systemEnvironment().value(signed_in_user_variable());
}

namespace {
const QString kRestrictionSection = QStringLiteral("Omezeni");

bool has_restriction(const QString& ini_path) {
    for (const QString& name : ini_section_names(ini_path))
        if (name.compare(kRestrictionSection, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The user's own key of the section, matched in any letter case as the launcher signs in; the
// launcher's own and the modules' keys are no users.
QString listed_user_key(const QString& ini_path, const QString& user) {
    if (user.trimmed().isEmpty()) return {};
    for (const QString& key : ini_section_keys(ini_path, kRestrictionSection))
        if (key.compare(user, Qt::CaseInsensitive) == 0 && key.compare(QStringLiteral("Prihlasen"), Qt::CaseInsensitive) != 0)
            return key;
    return {};
}
} // namespace

ModuleRestriction ModuleRestriction::read(const QString& ini_path, const QString& program, const QString& user) {
    ModuleRestriction restriction;
    if (!has_restriction(ini_path)) return restriction;
    const QString key = listed_user_key(ini_path, user);
    if (key.isEmpty()) {
        restriction.all_ = true;
        return restriction;
    }
    const QString value = read_ini_value(ini_path, kRestrictionSection, key + program, {});
    for (const QString& name : value.split(QLatin1Char('#'), Qt::SkipEmptyParts))
        restriction.names_.append(name.trimmed());
    return restriction;
}

} // namespace morvel
