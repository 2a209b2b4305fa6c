#pragma once
#include <QString>

class QLineEdit;

namespace morvel {

// Asks about the account typed in `edit` when it fails its check digits (typed_account_check.h);
// on No the edit gets the focus with its text selected and false comes back. For windows that
// save on a button.
bool typed_account_kept(QLineEdit* edit, const QString& field);

// For windows that keep what is typed as it is left: an account changed in `edit` and failing its
// check digits is asked about when the edit is left; No puts back the account it held before.
void check_account_when_left(QLineEdit* edit, const QString& field);

} // namespace morvel
