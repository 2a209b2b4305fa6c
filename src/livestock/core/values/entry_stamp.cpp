#include "livestock/core/values/entry_stamp.h"

#include "shared/core/text_format.h"

namespace morvel::livestock {

QString EntryStamp::next(const QDateTime& now) {
    sequence_ = sequence_ == 999 ? 1 : sequence_ + 1;
    return now.toString(QStringLiteral("yyMMddHHmmss")) + zero_pad(sequence_, 3);
}

} // namespace morvel::livestock
