#pragma once
#include <QString>

namespace morvel {
class SecretStore;
}

namespace morvel::invoicing {

// The book and payment-order record `rid_kni.idx`: 590 bytes. Its one secret, the secret part of
// the Waldviertler file code, never stays in the file: it lives in the keyring under the firm
// folder's name, and its room in the file is written empty.
inline const QString book_order_file_name = QStringLiteral("rid_kni.idx");
constexpr int book_order_record_size = 590;

// The keyring key of the secret of `firm`.
QString book_order_secret_key(const QString& firm);

// Copies this year's record into the next year's invoicing folder with the secret's room empty,
// and gives the next year's firm the secret in the keyring. A secret still written in this year's
// file is moved into the keyring and blanked there, once the keyring has taken it. Throws
// FileError when a file cannot be read or written.
void carry_book_order_record(const QString& invoicing_folder, const QString& firm,
                             const QString& next_invoicing_folder, const QString& next_firm, SecretStore& secrets);

} // namespace morvel::invoicing
