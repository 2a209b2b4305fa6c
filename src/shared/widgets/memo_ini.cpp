#include "shared/widgets/memo_ini.h"

#include <QPlainTextEdit>

namespace morvel {

void memo_to_ini(const QString& file, const QString& section, const QString& key, const QPlainTextEdit* memo) {
    memo_text_to_ini(file, section, key, memo->toPlainText());
}

void memo_from_ini(const QString& file, const QString& section, const QString& key, QPlainTextEdit* memo) {
    memo->setPlainText(memo_text_from_ini(file, section, key));
}

} // namespace morvel
