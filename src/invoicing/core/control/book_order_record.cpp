#include "invoicing/core/control/book_order_record.h"

#include "ledger/core/control/control_file.h"
#include "platform/binary_record.h"
#include "platform/path_resolver.h"
#include "shared/core/keyring_secrets.h"

#include <QDir>
#include <QFile>

namespace morvel::invoicing {

namespace {

constexpr int secret_offset = 551;
constexpr int secret_room = 6;

void save_owner_only(const QString& path, const BinaryRecord& record) {
    ledger::save_control_file(path, record.bytes());
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

QString book_order_secret_key(const QString& firm) {
    return QStringLiteral("faktury/%1/waldviertler_kod_tajna_cast").arg(firm);
}

void carry_book_order_record(const QString& invoicing_folder, const QString& firm,
                             const QString& next_invoicing_folder, const QString& next_firm, SecretStore& secrets) {
    const QString path = resolve_path(QDir(invoicing_folder).filePath(book_order_file_name));
    BinaryRecord record =
        BinaryRecord::from_bytes(ledger::read_control_file(path, book_order_record_size), book_order_record_size);
    QString secret = record.string_at(secret_offset, secret_room);
    if (!secret.isEmpty()) {
        record.set_string(secret_offset, secret_room, QString());
        if (secrets.write(book_order_secret_key(firm), secret)) save_owner_only(path, record);
    } else {
        secret = secrets.read(book_order_secret_key(firm)).value_or(QString());
    }
    if (!secret.isEmpty()) secrets.write(book_order_secret_key(next_firm), secret);
    save_owner_only(QDir(next_invoicing_folder).filePath(book_order_file_name), record);
}

} // namespace morvel::invoicing
