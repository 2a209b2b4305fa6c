#pragma once

namespace morvel::ledger {

// Journals of earlier years hold three-digit VAT codes; today's codes are the rows of the VAT
// return (+100 for a reduced deduction). The two directions differ: several old codes became
// one new code, and a new code asks only for the first old code listed for it.
int old_to_new_vat_code(int code);  // the code unchanged when it has no new counterpart
int new_to_old_vat_code(int code);  // the code unchanged when it has no old counterpart

// The codes the old VAT basis print accepts.
bool vat_basis_code_allowed(int code);

} // namespace morvel::ledger
