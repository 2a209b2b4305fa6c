#pragma once
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace morvel {

// The launcher hands the user it signed in to every module it starts through this environment
// variable (the argument stays "menu"). A value left in Morvel.ini from an earlier sign-in does not
// count: only what the launcher handed over.
inline QString signed_in_user_variable() { return QStringLiteral("MORVEL_PRIHLASEN"); }

// The environment of a module started for `user`: the caller's, with the variable set to the user
// or removed when there is none, so a value inherited from elsewhere never passes.
QProcessEnvironment environment_for_user(const QString& user,
                                         const QProcessEnvironment& base = QProcessEnvironment::systemEnvironment());

// The user the launcher handed to this process; empty when none.
QString handed_over_user();

// Which of a module's guarded actions the user may not run, by Morvel.ini's [Omezeni]: the value of
// the key <user><program> lists action names each followed by "#". Without the section nothing is
// restricted; with it and no user of the section handed over, every guarded action is.
class ModuleRestriction {
public:
    static ModuleRestriction read(const QString& ini_path, const QString& program, const QString& user);

    bool disabled(const QString& action) const { return all_ || names_.contains(action); }

private:
    bool all_ = false;
    QStringList names_;
};

} // namespace morvel
