#pragma once
#include <QString>

namespace morvel {

// A typed account that fails its check digits would be refused by the bank on the first payment,
// so the user is warned where it is typed; it may still be kept (a foreign or a new account).

// "Číslo účtu 123456789 nemá platné kontrolní číslice." with the field named and the question
// whether to keep it; empty for an account that passes or is blank.
QString failing_account_question(const QString& account, const QString& field);
// True when `account` may be kept: it passes its check digits, is blank, or the user answers
// "Ano" to the question (No is the default).
bool typed_account_kept(const QString& account, const QString& field);

} // namespace morvel
