#pragma once
#include "shared/core/ini_access.h"

class QPlainTextEdit;

namespace morvel {

// A memo's lines as one ini value (see memo_text_to_ini).
void memo_to_ini(const QString& file, const QString& section, const QString& key, const QPlainTextEdit* memo);
void memo_from_ini(const QString& file, const QString& section, const QString& key, QPlainTextEdit* memo);

} // namespace morvel
