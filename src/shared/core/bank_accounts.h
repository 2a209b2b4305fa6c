#pragma once
#include <QString>

namespace morvel {

// Accounts are written "prefix-number/bank code".
QString text_before_slash(const QString& account);
// The bank code after the first "/", filled with "0" to 4 characters; "" when nothing follows "/".
QString text_after_slash_padded(const QString& account);
// The name of the Czech bank with that code; "" for a code the table does not know.
QString bank_name(int code);
// True when "prefix-number", with or without "/bank code", passes the modulo-11 checks of Czech
// account numbers (the weights of the Czech National Bank's decree 169/2011): prefix up to 6
// digits, number 2-10 digits with at least two non-zero digits, a bank code of 4 digits.
bool is_valid_account_number(const QString& account);

} // namespace morvel
